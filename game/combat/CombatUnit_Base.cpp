/*
 * Plays a scale pulse on each hit and passes the unit's life to the progression view. TakeDamage
 * restarts PulseSequence, which reads the SetPulse values on every frame until its progress
 * reaches 1.
 */
#include "game/combat/CombatUnit_Base.h"

#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"
#include "game/ui/ProgressionView.h"

#include <algorithm>

namespace game {

void CombatUnit_Base::SetPulse(float _Duration, float _Factor, engine::Curve _Curve) {
    m_PulseDuration = _Duration;
    m_PulseFactor = _Factor;
    m_PulseCurve = std::move(_Curve);
}

void CombatUnit_Base::TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) {
    CombatUnit::TakeDamage(_From, _Damage, _IsCritical);
    // Two pulses running at once would both write the scale, so the old one ends first.
    StopAllSequences();
    StartSequence(PulseSequence());
}

engine::Sequence CombatUnit_Base::PulseSequence() {
    float progress = 0.f;
    while (progress < 1.f) {
        progress =
            engine::AdvanceProgress(progress, engine::CurrentContext().time.GetDeltaTime(), m_PulseDuration);
        const float blend = engine::ClampedWeight(m_PulseCurve, progress);
        // With a factor of 1.2, a blend of 0 gives 1.2, 0.5 gives 1.1 and 1 gives 1.
        GetTransform().SetLocalScale(glm::vec3(m_PulseFactor + (1.f - m_PulseFactor) * blend));
        co_await engine::NextFrame{};
    }
    // The curve may end off 1, so the rest scale is set outright.
    GetTransform().SetLocalScale(glm::vec3(1.f));
}

void CombatUnit_Base::RefreshLife() {
    if (ProgressionView* view = ProgressionView::Instance()) {
        view->RefreshLife(GetStat(Stats::c_Life), GetStat(Stats::c_TotalLife));
    }
}

} // namespace game
