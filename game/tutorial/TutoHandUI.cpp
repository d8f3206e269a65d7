/*
 * Animates the tutorial hand. A Play overload records the start and end points, as transforms or
 * fixed positions, and StartPlaying stores the mode and starts the animation. From then on Update
 * advances m_Percent each frame through UpdateTap or UpdateMove, which recompute the interface
 * positions, place the hand and, at the end of a cycle, reset the progress. m_IsForward is shared
 * by both modes: it selects the next picture of a tap and the direction of a move.
 */
#include "game/tutorial/TutoHandUI.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ui/PanelParts.h"
#include "game/world/MainCamera.h"

namespace game {

namespace {

/// A move or a tap half-cycle lasts at least a hundredth of a second (a step divides by it) and at
/// most a minute.
constexpr float c_MinDuration = 0.01f;
constexpr float c_MaxDuration = 60.f;

} // namespace

const PanelDeclaration<TutoHandUI>& TutoHandUI::Declaration() {
    using D = PanelDeclaration<TutoHandUI>;
    static const D declaration{
        "TutoHandUI",
        PanelRole::Part,
        {D::Number("m_MoveDuration", &TutoHandUI::m_MoveDuration, c_MinDuration, c_MaxDuration),
         D::Number("m_TapDuration", &TutoHandUI::m_TapDuration, c_MinDuration, c_MaxDuration),
         D::CurveField("m_Curve", &TutoHandUI::m_Curve), D::Element("m_HandImage", &TutoHandUI::m_HandImage),
         D::Sprite("m_NormalSprite", &TutoHandUI::m_NormalSprite),
         D::Sprite("m_HoldSprite", &TutoHandUI::m_HoldSprite)}};
    return declaration;
}

std::string TutoHandUI::GetSprite() const {
    return m_HandImage ? m_HandImage->GetSprite() : std::string();
}

void TutoHandUI::StartPlaying(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong) {
    m_Interaction = _Interaction;
    m_IsWorldSpace = _IsWorldSpace;
    m_PingPong = _PingPong;
    m_IsPlaying = true;
    m_IsForward = true;
}

void TutoHandUI::Play(InteractionType _Interaction, bool _IsWorldSpace, bool _PingPong) {
    StartPlaying(_Interaction, _IsWorldSpace, _PingPong);
}

void TutoHandUI::Play(engine::Transform& _From, bool _IsWorldSpace) {
    m_From = &_From;
    // The ping-pong flag matters only to UpdateMove; a tap alternates its pictures regardless.
    StartPlaying(InteractionType::TAP, _IsWorldSpace, false);
}

void TutoHandUI::Play(const glm::vec3& _From, bool _IsWorldSpace) {
    m_FromPos = _From;
    StartPlaying(InteractionType::TAP, _IsWorldSpace, false);
}

void TutoHandUI::Play(engine::Transform& _From, engine::Transform& _To, bool _IsWorldSpace, bool _PingPong) {
    m_From = &_From;
    m_To = &_To;
    StartPlaying(InteractionType::MOVE, _IsWorldSpace, _PingPong);
}

void TutoHandUI::Play(const glm::vec3& _From, engine::Transform& _To, bool _IsWorldSpace, bool _PingPong) {
    m_FromPos = _From;
    m_To = &_To;
    StartPlaying(InteractionType::MOVE, _IsWorldSpace, _PingPong);
}

void TutoHandUI::Play(engine::Transform& _From, const glm::vec3& _To, bool _IsWorldSpace, bool _PingPong) {
    m_From = &_From;
    m_ToPos = _To;
    StartPlaying(InteractionType::MOVE, _IsWorldSpace, _PingPong);
}

void TutoHandUI::Play(const glm::vec3& _From, const glm::vec3& _To, bool _IsWorldSpace, bool _PingPong) {
    m_FromPos = _From;
    m_ToPos = _To;
    StartPlaying(InteractionType::MOVE, _IsWorldSpace, _PingPong);
}

glm::vec3 TutoHandUI::TransformPos(const glm::vec3& _From) const {
    if (!m_IsWorldSpace) {
        return _From;
    }
    const MainCamera* cameras = MainCamera::Instance();
    const engine::Camera* camera = cameras != nullptr ? cameras->GetGridCamera() : nullptr;
    if (camera == nullptr) {
        // Without a grid camera the world position passes through unconverted.
        return _From;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(_From);
    return {screen.x, screen.y, 0.f};
}

glm::vec3 TutoHandUI::GetFromUIPos() const {
    const engine::Transform* from = m_From.Get();
    // A transform that resolves wins over the fixed point, and its position is read anew on each
    // call, which makes the hand follow it.
    return TransformPos(from != nullptr ? from->GetPosition() : m_FromPos);
}

glm::vec3 TutoHandUI::GetToUIPos() const {
    const engine::Transform* to = m_To.Get();
    return TransformPos(to != nullptr ? to->GetPosition() : m_ToPos);
}

void TutoHandUI::Update() {
    if (!m_IsPlaying) {
        return;
    }
    const float delta = engine::CurrentContext().time.GetUnscaledDeltaTime();
    if (m_Interaction == InteractionType::TAP) {
        UpdateTap(delta);
    } else {
        UpdateMove(delta);
    }
}

void TutoHandUI::UpdateTap(float _Delta) {
    // Set every frame, not just at the start, so the hand stays on a moving target or under a
    // moving camera.
    GetTransform().SetPosition(GetFromUIPos());
    m_Percent = engine::AdvanceProgress(m_Percent, _Delta, m_TapDuration);
    if (m_Percent >= 1.f) {
        // With a tap duration of 0.5 s, counted from zero progress, the hold picture comes after
        // about 0.5 s and the normal one after about 1 s; the overshoot of the last frame is
        // dropped.
        m_Percent = 0.f;
        // Pressing first, then open, each for one tap duration.
        SetSprite(m_IsForward ? m_HoldSprite : m_NormalSprite);
        m_IsForward = !m_IsForward;
    }
}

void TutoHandUI::UpdateMove(float _Delta) {
    const glm::vec3 from = GetFromUIPos();
    const glm::vec3 to = GetToUIPos();
    m_Percent = engine::AdvanceProgress(m_Percent, _Delta, m_MoveDuration);
    const float weight = engine::ClampedWeight(m_Curve, m_Percent);
    // The way back blends from the end to the start with the same curve, so it eases as the way
    // out does instead of playing it in reverse. Between x 0 and 100, a weight of 0.25 gives 25
    // going out and 75 coming back.
    GetTransform().SetPosition(m_IsForward ? from + (to - from) * weight : to + (from - to) * weight);
    if (m_Percent >= 1.f) {
        // The position was set before this reset, so the last step of the leg is shown. Without
        // ping-pong the next leg starts over at the start point.
        m_Percent = 0.f;
        if (m_PingPong) {
            m_IsForward = !m_IsForward;
        }
    }
}

void TutoHandUI::SetSprite(const std::string& _Sprite) {
    if (engine::Image* image = m_HandImage.Get()) {
        image->SetSprite(_Sprite);
    }
}

} // namespace game
