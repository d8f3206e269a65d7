#include "game/progression/AllyUnitManager.h"

#include "game/core/Constants.h"
#include "game/core/GameContent.h"
#include "game/core/GameManager.h"

#include "game/combat/CombatUnit_Ally.h"
#include "game/progression/AllyUnitData.h"
#include "game/stats/UnitStatAssembly.h"
#include <algorithm>

namespace game {

namespace {

using LoadedCallback = GameManager::OnGameStateChanged::CallbackType;

} // namespace

void AllyUnitManager::Awake() {
    OnGameLoaded();
    if (GameManager* game = GameManager::NeededBy<AllyUnitManager>()) {
        Subscribe(*game, game->onGameLoaded, LoadedCallback::Bind<&AllyUnitManager::OnGameLoaded>(this));
    }
}

std::vector<ChestShardableReward> AllyUnitManager::EarnAllyUnitShards(int /*_ShardStackCount*/) {
    return {};
}

void AllyUnitManager::OnGameLoaded() {
    m_Deck.clear();
    for (AllyUnitData& kind : Content().allyUnits) {
        if (kind.m_UnlockAtStart && static_cast<int>(m_Deck.size()) < Constants::c_DeckAllyUnitCount) {
            m_Deck.push_back(&kind);
        }
    }
}

int AllyUnitManager::GetDeckIndex(const AllyUnitData& _AllyUnitData) const {
    const auto found = std::find(m_Deck.begin(), m_Deck.end(), &_AllyUnitData);
    return found != m_Deck.end() ? static_cast<int>(found - m_Deck.begin()) : -1;
}

int AllyUnitManager::PickRandomFromDeck(AllyUnitData*& _AllyUnitData) const {
    if (m_Deck.empty()) {
        _AllyUnitData = nullptr;
        return -1;
    }
    const int index = engine::CurrentContext().random.Range(0, static_cast<int>(m_Deck.size()));
    _AllyUnitData = m_Deck[static_cast<size_t>(index)];
    return index;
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
