#include "game/progression/AllyUnitManager.h"

#include "game/core/Constants.h"
#include "game/core/GameContent.h"
#include "game/core/GameManager.h"

#include <algorithm>

namespace game {

namespace {

using LoadedCallback = GameManager::OnGameStateChanged::CallbackType;

} // namespace

void AllyUnitManager::Awake() {
    OnGameLoaded();
    if (GameManager* game = GameManager::Instance()) {
        game->onGameLoaded.Join(LoadedCallback::Bind<&AllyUnitManager::OnGameLoaded>(this));
    }
}

void AllyUnitManager::OnDestroySpecific() {
    if (GameManager* game = GameManager::Instance()) {
        game->onGameLoaded.Leave(LoadedCallback::Bind<&AllyUnitManager::OnGameLoaded>(this));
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

} // namespace game
