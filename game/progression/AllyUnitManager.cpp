#include "game/progression/AllyUnitManager.h"

#include "game/combat/CombatUnit_Ally.h"
#include "game/progression/AllyUnitData.h"
#include "game/stats/UnitStatAssembly.h"

namespace game {

std::vector<ChestShardableReward> AllyUnitManager::EarnAllyUnitShards(int /*_ShardStackCount*/) {
    return {};
}

CombatUnit_Ally* AllyUnitManager::SpawnUnit(const AllyUnitData& _AllyUnit, int _AllyUnitIndex,
                                            int _MergeLevel) {
    auto* unit =
        engine::CurrentContext().templates.Instantiate<CombatUnit_Ally>(GetScene(), _AllyUnit.m_UnitPrefab);
    if (unit == nullptr) {
        return nullptr;
    }
    unit->GetTransform().SetLocalScale(glm::vec3(1.f + 0.5f * static_cast<float>(_MergeLevel)));
    unit->CreateModel(_AllyUnit.m_ModelPrefab);
    unit->Init();
    GameSystem::ApplyAllyUnitStats(_AllyUnit, *unit, _AllyUnitIndex, _MergeLevel);
    unit->Play(0, 1, CombatUnit::OnDamageTaken::Bind<&AllyUnitManager::OnAllyDamageTaken>(this),
               CombatUnit::OnDie::Bind<&AllyUnitManager::OnAllyDie>(this));
    return unit;
}

void AllyUnitManager::OnAllyDamageTaken(CombatUnit& /*_Unit*/, float /*_Damage*/) {}

void AllyUnitManager::OnAllyDie(CombatUnit& /*_Unit*/) {}

} // namespace game
