#include "game/combat/AttackData_Spearman.h"

#include "engine/math/Rounding.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"

namespace game {

void AttackData_Spearman::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) {
    AttackData::PrepareAttack(_From, _To, _AttackCount);
    if (_From != nullptr) {
        m_BurnDuration = _From->GetStat(Stats::c_BurnDuration);
        m_BurnDamage = _From->GetStat(Stats::c_BurnDamage);
    }
}

int AttackData_Spearman::GetTickCount() const {
    if (m_TickDuration <= 0.f) {
        return 0;
    }
    return engine::FloorToInt(m_BurnDuration / m_TickDuration);
}

void AttackData_Spearman::PlayAttack(const glm::vec3& _FromPos) {
    if (!CanPlayAttack()) {
        return;
    }
    PlayFXOnTarget(GetHitFX(), _FromPos);
    GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
    // The tick damage is divided by the tick count: no whole tick means no burn rather than a division
    // by zero.
    const int tickCount = GetTickCount();
    if (tickCount <= 0) {
        return;
    }
    GetTo()->Burn(m_BurnDuration, m_TickDuration, GetDamage() * m_BurnDamage / static_cast<float>(tickCount));
}

void AttackData_Spearman::ReadAuthored(const engine::JsonReader& _Reader) {
    AttackData::ReadAuthored(_Reader);
    // The damage ticks in a loop of this period.
    m_TickDuration = _Reader.Required<float>("m_TickDuration", engine::ranges::c_Duration);
}

} // namespace game
