/*
 * Plays a plain hit, preceded by a slow when the hit number stored by PrepareAttack is a multiple
 * of the slow frequency.
 */
#include "game/combat/AttackData_Brute.h"

#include "engine/math/Rounding.h"

namespace game {

void AttackData_Brute::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) {
    AttackData::PrepareAttack(_From, _To, _AttackCount);
    // Stored outside the null check because the number comes from the caller, not from the
    // attacker.
    m_AttackCount = _AttackCount;
    if (_From != nullptr) {
        m_SlowFrequency = engine::RoundHalfToEven(_From->GetStat(Stats::c_SlowFrequency));
        m_SlowDuration = _From->GetStat(Stats::c_SlowDuration);
        m_SlowPower = _From->GetStat(Stats::c_SlowPower);
    }
}

void AttackData_Brute::PlayAttack(const glm::vec3& _FromPos) {
    if (!CanPlayAttack()) {
        return;
    }
    if (IsSlowingHit()) {
        GetTo()->Slow(m_SlowDuration, m_SlowPower);
    }
    PlayFXOnTarget(GetHitFX(), _FromPos);
    GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
}

} // namespace game
