/*
 * Displays one offered card and plays its reaction to the pick. Init copies the card's look and
 * pick count into the widgets, so the card must already be prepared for the offer. A press goes to
 * the card manager, which decides whether it counts; the animations are started separately through
 * PlaySelectAnim and PlaySkipAnim. They run as sequences over several frames and look up images
 * and stars again through their references, as those may be gone by then.
 */
#include "game/cards/CardUI.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/cards/CardData.h"
#include "game/cards/CardManager.h"
#include "game/ui/PanelParts.h"

#include <algorithm>

namespace game {

namespace {

/// A new star starts this small, so that it grows out of its slot.
constexpr float c_StarStartScale = 0.01f;
/// The darkest a skipped card gets: black at half opacity.
constexpr float c_DarkestAlpha = 0.5f;

// The animations run while the chapter is paused, so they step by the frame time that ignores time
// scaling.
float UnscaledDelta() {
    return engine::CurrentContext().time.GetUnscaledDeltaTime();
}

void SetActiveIfAlive(const engine::Ref<engine::GameObject>& _Object, bool _Active) {
    if (engine::GameObject* object = _Object.Get()) {
        object->SetActive(_Active);
    }
}

/// The star slots under the container, left to right: each slot with its filled star, its first child.
std::vector<CardUI::StarUI> StarsUnder(engine::GameObject* _Container) {
    std::vector<CardUI::StarUI> stars;
    if (_Container == nullptr) {
        return stars;
    }
    for (engine::Transform* slot : _Container->GetTransform().GetChildren()) {
        CardUI::StarUI star;
        star.m_EmptyStar = slot->GetGameObject();
        // A slot without children keeps a default m_Star, and the null checks further down then
        // skip its filled star.
        if (!slot->GetChildren().empty()) {
            star.m_Star = slot->GetChildren().front()->GetGameObject();
        }
        stars.push_back(std::move(star));
    }
    return stars;
}

} // namespace

const PanelDeclaration<CardUI>& CardUI::Declaration() {
    using D = PanelDeclaration<CardUI>;
    using C = CardUI;
    // A function-local static: the table is built on the first call and shared by all cards. The
    // star container has its own binding function because one element there fills a whole list of
    // slots.
    static const D declaration{
        "CardUI",
        PanelRole::Part,
        {D::Element("m_Icon", &C::m_Icon),
         D::Element("m_DescText", &C::m_DescText),
         D::Element("m_Background", &C::m_Background),
         D::Button<&C::OnSelect>("m_Button", &C::m_Button),
         {{"m_StarContainer", FieldKind::Element},
          [](C& _Card, const BuiltPanel& _Built) {
              _Card.m_StarUIs = StarsUnder(_Built.Object("m_StarContainer"));
          }},
         D::Element("m_DarkFilter", &C::m_DarkFilter),
         D::Number("m_PulseDuration", [](C& _Card) -> float& { return _Card.m_Motion.pulseDuration; }),
         D::Number("m_PulseFactor", [](C& _Card) -> float& { return _Card.m_Motion.pulseFactor; }),
         D::CurveField("m_PulseCurve", [](C& _Card) -> engine::Curve& { return _Card.m_Motion.pulseCurve; }),
         D::Number("m_StarDuration", [](C& _Card) -> float& { return _Card.m_Motion.starDuration; }),
         D::CurveField("m_StarCurve", [](C& _Card) -> engine::Curve& { return _Card.m_Motion.starCurve; })}};
    return declaration;
}

void CardUI::Init(CardData& _CardData) {
    m_CardData = &_CardData;
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_CardData.GetIcon());
        icon->SetColor(_CardData.GetIconColor());
    }
    if (engine::TextLabel* text = m_DescText.Get()) {
        text->SetText(_CardData.GetDesc());
    }
    if (engine::Image* filter = m_DarkFilter.Get()) {
        filter->GetGameObject().SetActive(false);
    }
    if (engine::Image* background = m_Background.Get()) {
        background->SetColor(_CardData.m_BackColor);
    }
    // Once a card is picked every card is locked while the picked one pulses and the others darken; the
    // grey, half-transparent look of a switched-off button would let the raft show through the cards.
    if (engine::Button* button = m_Button.Get()) {
        button->SetDisabledLook(false);
    }
    const CardManager* cards = CardManager::Instance();
    // The key is asked for only now because it can depend on the card's own Init, as with a card
    // whose key ends in the chosen deck position. Without a manager the count is 0.
    m_PickCount = cards != nullptr ? cards->GetPickCount(_CardData.GetPickKey()) : 0;
    const int limit = _CardData.GetMaxPickCount();
    for (std::size_t index = 0; index < m_StarUIs.size(); ++index) {
        const int slot = static_cast<int>(index);
        // With a limit of 3 and one earlier pick, slots 0 to 2 are shown and only slot 0 has its
        // filled star.
        SetActiveIfAlive(m_StarUIs[index].m_Star, slot < m_PickCount);
        // A card without a limit (-1) shows no slots at all.
        SetActiveIfAlive(m_StarUIs[index].m_EmptyStar, slot < limit);
    }
}

void CardUI::SetPickCount(int _Count) {
    m_PickCount = _Count;
    // Touches the filled stars only; which slots are visible stays as Init set it. A count above
    // the number of slots fills them all, and m_PickCount still keeps the full number.
    for (std::size_t index = 0; index < m_StarUIs.size(); ++index) {
        SetActiveIfAlive(m_StarUIs[index].m_Star, static_cast<int>(index) < _Count);
    }
}

void CardUI::OnSelect() {
    // m_CardData is null until Init has run, and a press before that does nothing.
    if (CardManager* cards = CardManager::Instance(); cards != nullptr && m_CardData != nullptr) {
        cards->SelectCardFromUI(*m_CardData);
    }
}

void CardUI::SetButtonEnabled(bool _Enabled) {
    if (engine::Button* button = m_Button.Get()) {
        button->SetInteractable(_Enabled);
    }
}

bool CardUI::IsButtonEnabled() const {
    const engine::Button* button = m_Button.Get();
    // A card whose button is missing reports itself as disabled.
    return button != nullptr && button->IsInteractable();
}

void CardUI::PlaySelectAnim() {
    StartSequence(PulseSequence());
    // m_PickCount is still the count from before this pick, as Init read it, so it is also the
    // index of the next star: after one earlier pick, index 1, the second star, grows. When every
    // slot is already filled only the pulse plays.
    if (m_PickCount >= 0 && m_PickCount < static_cast<int>(m_StarUIs.size())) {
        StartSequence(StarSequence(m_StarUIs[static_cast<std::size_t>(m_PickCount)].m_Star));
    }
}

void CardUI::PlaySkipAnim() {
    StartSequence(DarkenSequence());
}

engine::Sequence CardUI::PulseSequence() {
    float progress = 0.f;
    while (progress < 1.f) {
        // Progress advances before the scale is set, so the first frame already shows movement.
        progress = engine::AdvanceProgress(progress, UnscaledDelta(), m_Motion.pulseDuration);
        const float weight = engine::ClampedWeight(m_Motion.pulseCurve, progress);
        // The factor is blended from 1: with a factor of 1.1 a weight of 0.5 gives a scale of
        // 1.05, and a weight of 1 gives 1.1.
        GetTransform().SetLocalScale(glm::vec3(1.f + (m_Motion.pulseFactor - 1.f) * weight));
        co_await engine::NextFrame{};
    }
    // The picked card stays at its larger size until the screen closes.
    GetTransform().SetLocalScale(glm::vec3(m_Motion.pulseFactor));
}

// The reference is taken by value because the sequence keeps running after its caller has
// returned. The curve is mapped from the start scale to full size: with a start of 0.01, a curve
// value of 0 gives 0.01, 0.5 gives 0.505 and 1 gives 1.
engine::Sequence CardUI::StarSequence(engine::Ref<engine::GameObject> _Star) {
    if (engine::GameObject* star = _Star.Get()) {
        star->GetTransform().SetLocalScale(glm::vec3(c_StarStartScale));
    }
    // Switches the new star on and raises the stored count, so a second call of PlaySelectAnim
    // after this would move on to the following star.
    SetPickCount(m_PickCount + 1);
    float progress = 0.f;
    while (progress < 1.f) {
        progress = engine::AdvanceProgress(progress, UnscaledDelta(), m_Motion.starDuration);
        // Not clamped: a curve that overshoots makes the star pop.
        const float scale =
            m_Motion.starCurve.Evaluate(progress) * (1.f - c_StarStartScale) + c_StarStartScale;
        // Looked up again each frame, since the star may have been destroyed while the sequence
        // waited.
        if (engine::GameObject* star = _Star.Get()) {
            star->GetTransform().SetLocalScale(glm::vec3(scale));
        }
        co_await engine::NextFrame{};
    }
    // Ends at exactly full size, whatever value the curve has at its end.
    if (engine::GameObject* star = _Star.Get()) {
        star->GetTransform().SetLocalScale(glm::vec3(1.f));
    }
}

engine::Sequence CardUI::DarkenSequence() {
    if (engine::Image* filter = m_DarkFilter.Get()) {
        // Starts fully transparent before the overlay, which Init switched off, becomes active.
        filter->SetColor({0.f, 0.f, 0.f, 0.f});
        filter->GetGameObject().SetActive(true);
    }
    float progress = 0.f;
    while (progress < 1.f) {
        // The darkening lasts as many seconds as the pulse's factor.
        progress = engine::AdvanceProgress(progress, UnscaledDelta(), m_Motion.pulseFactor);
        if (engine::Image* filter = m_DarkFilter.Get()) {
            // Opacity grows linearly: a progress of 0.4 gives 0.2. The clamp keeps it from passing
            // the darkest value should progress go beyond 1.
            filter->SetColor({0.f, 0.f, 0.f, c_DarkestAlpha * std::clamp(progress, 0.f, 1.f)});
        }
        co_await engine::NextFrame{};
    }
}

} // namespace game
