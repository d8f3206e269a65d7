/*
 * Plays a hit with area damage around the impact point. PlayAttack handles the surrounding enemies
 * first and the main target last, using the values PrepareAttack captured, and the area part does
 * not depend on the main target being alive.
 */
#include "game/combat/AttackData_Wizard.h"

#include "engine/resources/JsonReader.h"
#include "game/combat/CombatManager.h"

namespace game {

void AttackData_Wizard::PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) {
    AttackData::PrepareAttack(_From, _To, _AttackCount);
    if (_From != nullptr) {
        m_AOERadius = _From->GetStat(Stats::c_AOERadius);
        m_AOEDamage = _From->GetStat(Stats::c_AOEDamage);
    }
}

void AttackData_Wizard::PlayAttack(const glm::vec3& _FromPos) {
    if (const CombatManager* manager = CombatManager::Instance()) {
        for (const engine::Ref<CombatUnit>& unit :
             manager->FindUnitsAround(_FromPos, GetEnemyTeamIndex(), m_AOERadius)) {
            // The main target is left out because it takes the full damage below: with damage 20
            // and m_AOEDamage 0.5, the others take 10 and it takes 20.
            if (CombatUnit* around = unit.Get(); around != nullptr && around != GetTo()) {
                around->TakeDamage(GetFrom(), m_AOEDamage * GetDamage(), false);
            }
        }
    }
    PlayFXOnTarget(m_AOEFX, _FromPos);
    if (CanPlayAttack()) {
        GetTo()->TakeDamage(GetFrom(), GetDamage(), false);
        // Comes after the damage, so if the hit killed the target the effect appears at _FromPos.
        PlayFXOnTarget(GetHitFX(), _FromPos);
    }
}

void AttackData_Wizard::ReadAuthored(const engine::JsonReader& _Reader) {
    AttackData::ReadAuthored(_Reader);
    m_AOEFX = _Reader.Optional<std::string>("m_AOEFX", "");
}

std::vector<std::pair<std::string, std::string>> AttackData_Wizard::ReferencedTemplates() const {
    auto names = AttackData::ReferencedTemplates();
    names.emplace_back("m_AOEFX", m_AOEFX);
    return names;
}

} // namespace game
