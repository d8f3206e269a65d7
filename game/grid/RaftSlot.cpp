/*
 * Holds one unit on a plank and plays the plank's destruction. SetUnit attaches the unit, and
 * Explode hides the model at once and starts separate sequences for the foam, the trail and the
 * unit. The sequences run over many frames, so they hold Refs and check them again each frame.
 * Timing and curves come from settings shared between planks.
 */
#include "game/grid/RaftSlot.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/math/TimedProgress.h"
#include "game/combat/CombatUnit.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// At full weight an object keeps a thousandth of its size, so a scale of 2 ends at 0.002. It never
// reaches zero, a scale that has no inverse.
constexpr float c_FoamShrink = 0.999f;

/// Progress of a timed animation after one more frame of game time.
float Advance(float _Progress, float _Duration) {
    return engine::AdvanceProgress(_Progress, engine::CurrentContext().time.GetDeltaTime(), _Duration);
}
} // namespace

void RaftSlot::Configure(engine::GameObject* _Model, std::shared_ptr<const Settings> _Settings) {
    m_Model = _Model;
    m_Settings = std::move(_Settings);
}

const RaftSlot::Settings& RaftSlot::DefaultSettings() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const Settings defaults;
    return defaults;
}

void RaftSlot::Init(const engine::Ref<engine::GameObject>& _Foam,
                    const engine::Ref<engine::GameObject>& _Trail) {
    m_Foam = _Foam;
    m_Trail = _Trail;
}

void RaftSlot::SetUnit(CombatUnit& _Unit, bool _Place) {
    m_Unit = &_Unit;
    if (_Place) {
        // The parent comes first, because the position and rotation set below are relative to it.
        _Unit.GetTransform().SetParent(&GetTransform(), false);
        _Unit.GetTransform().SetLocalPosition(glm::vec3(0.f, GetSettings().m_LocalYPos, 0.f));
        _Unit.GetTransform().SetLocalRotation(glm::identity<glm::quat>());
    }
}

void RaftSlot::Explode() {
    if (engine::GameObject* model = m_Model.Get()) {
        model->SetActive(false);
    }
    if (m_Foam) {
        StartSequence(ShrinkSequence(m_Foam));
    }
    if (m_Trail) {
        StartSequence(ShrinkSequence(m_Trail));
    }
    if (!GetSettings().m_ExplodeFXPrefab.empty()) {
        if (engine::Component* effect =
                engine::CurrentContext().templates.Instantiate(GetScene(), GetSettings().m_ExplodeFXPrefab)) {
            effect->GetTransform().SetPosition(GetTransform().GetPosition());
            effect->GetTransform().SetRotation(glm::identity<glm::quat>());
        }
    }
    // The plank keeps its reference to the sinking unit, so IsBusy still answers true afterwards.
    if (m_Unit) {
        StartSequence(FallSequence(m_Unit));
    }
}

// The Ref is taken by value so that the coroutine owns its copy; a reference parameter could
// dangle after the first suspension.
engine::Sequence RaftSlot::ShrinkSequence(engine::Ref<engine::GameObject> _Object) {
    // Only x is read and then applied to all three axes, so the object is treated as evenly
    // scaled.
    const float startScale = _Object->GetTransform().GetLocalScale().x;
    float progress = 0.f;
    while (progress < 1.f) {
        progress = Advance(progress, GetSettings().m_FoamAnimDuration);
        const float weight = engine::ClampedWeight(GetSettings().m_FoamAnimCurve, progress);
        // The object may have been destroyed while the sequence was waiting for the next frame.
        if (!_Object) {
            co_return;
        }
        _Object->GetTransform().SetLocalScale(glm::vec3(startScale * (1.f - c_FoamShrink * weight)));
        co_await engine::NextFrame{};
    }
    if (engine::GameObject* object = _Object.Get()) {
        GetScene().Destroy(*object);
    }
}

engine::Sequence RaftSlot::FallSequence(engine::Ref<CombatUnit> _Unit) {
    const glm::vec3 from = _Unit->GetTransform().GetPosition();
    // Both ends are fixed once, as positions rather than local offsets. With an offset of 1, a
    // unit at height 0.3 is at -0.2 when the weight is 0.5. It is left at the end point, not
    // destroyed.
    const glm::vec3 to = from - glm::vec3(0.f, GetSettings().m_UnitFallYOffset, 0.f);
    float progress = 0.f;
    while (progress < 1.f) {
        progress = Advance(progress, GetSettings().m_UnitFallDuration);
        const float weight = engine::ClampedWeight(GetSettings().m_UnitFallCurve, progress);
        if (!_Unit) {
            co_return;
        }
        _Unit->GetTransform().SetPosition(glm::mix(from, to, weight));
        co_await engine::NextFrame{};
    }
}

} // namespace game
