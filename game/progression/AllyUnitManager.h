#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"

#include <vector>

namespace game {

/// The ally unit collection. This first form only answers the chest: with no ally kinds loaded yet, a
/// chest hands out nothing. The collection work completes it (kinds, deck, shards and levels).
class AllyUnitManager : public SingletonMB<AllyUnitManager> {
public:
    using SingletonMB::SingletonMB;

    /// Gives out the won shard stacks and returns one reward per kind that received shards.
    std::vector<ChestShardableReward> EarnAllyUnitShards(int _ShardStackCount);
};

} // namespace game
