/*
 * Plays a hit that may be critical, using the chance and multiplier that PrepareAttack took from
 * the attacker. One draw decides the damage, the effect and the flag given to TakeDamage, so the
 * three agree.
 */
#include "game/combat/AttackData_Archer.h"

#include "engine/core/EngineContext.h"
#include "engine/resources/JsonReader.h"

namespace game {

void AttackData_Archer::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) {
    AttackData::PrepareAttack(_From, _To, _AttackCount);
    if (_From != nullptr) {
        m_CritChance = _From->GetStat(Stats::c_CritChance);
        m_CritDamage = _From->GetStat(Stats::c_CritDamage);
    }
}

void AttackData_Archer::PlayAttack(const glm::vec3& _FromPos) {
    if (!CanPlayAttack()) {
        return;
    }
    const bool critical = engine::CurrentContext().random.Value() <= m_CritChance;
    if (critical) {
        // With damage 10 and m_CritDamage 2 the hit deals 20. The product replaces the stored
        // damage, so playing the same object again would start from 20.
        SetDamage(GetDamage() * m_CritDamage);
    }
    PlayFXOnTarget(critical ? m_CritHitFX : GetHitFX(), _FromPos);
    GetTo()->TakeDamage(GetFrom(), GetDamage(), critical);
}

void AttackData_Archer::ReadAuthored(const engine::JsonReader& _Reader) {
    AttackData::ReadAuthored(_Reader);
    m_CritHitFX = _Reader.Optional<std::string>("m_CritHitFX", "");
}

std::vector<std::pair<std::string, std::string>> AttackData_Archer::ReferencedTemplates() const {
    auto names = AttackData::ReferencedTemplates();
    names.emplace_back("m_CritHitFX", m_CritHitFX);
    return names;
}

} // namespace game
