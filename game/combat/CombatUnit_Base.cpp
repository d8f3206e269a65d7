#include "game/combat/CombatUnit_Base.h"

#include "engine/core/Transform.h"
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
    StopAllSequences();
    StartSequence(PulseSequence());
}

engine::Sequence CombatUnit_Base::PulseSequence() {
    float progress = 0.f;
    while (progress < 1.f) {
        // A pulse of no length ends at once rather than dividing by zero.
        progress +=
            m_PulseDuration > 0.f ? engine::CurrentContext().time.GetDeltaTime() / m_PulseDuration : 1.f;
        const float blend = std::clamp(m_PulseCurve.Evaluate(progress), 0.f, 1.f);
        GetTransform().SetLocalScale(glm::vec3(m_PulseFactor + (1.f - m_PulseFactor) * blend));
        co_await engine::NextFrame{};
    }
    GetTransform().SetLocalScale(glm::vec3(1.f));
}

void CombatUnit_Base::RefreshLife() {
    if (ProgressionView* view = ProgressionView::Instance()) {
        view->RefreshLife(GetStat(Stats::c_Life), GetStat(Stats::c_TotalLife));
    }
}

} // namespace game
