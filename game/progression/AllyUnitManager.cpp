#include "game/progression/AllyUnitManager.h"

namespace game {

std::vector<ChestShardableReward> AllyUnitManager::EarnAllyUnitShards(int /*_ShardStackCount*/) {
    return {};
}

} // namespace game
