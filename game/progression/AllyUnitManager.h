#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"

#include <vector>

namespace game {

class AllyUnitData;
class CombatUnit;
class CombatUnit_Ally;

/// The ally unit collection. This first form spawns the fighting units of the grid's unit objects and
/// answers the chest (which hands out nothing yet); the collection work completes it (unlocking, the
/// deck, shards and levels).
class AllyUnitManager : public SingletonMB<AllyUnitManager> {
public:
    using SingletonMB::SingletonMB;

    /// Gives out the won shard stacks and returns one reward per kind that received shards.
    std::vector<ChestShardableReward> EarnAllyUnitShards(int _ShardStackCount);

    /// Creates one fighting unit of the kind: larger by half per merge level, with its model, the stats of
    /// its level and merge level, playing for the player's team.
    CombatUnit_Ally* SpawnUnit(const AllyUnitData& _AllyUnit, int _AllyUnitIndex, int _MergeLevel);

    /// The callbacks every spawned unit gets; neither does anything.
    void OnAllyDamageTaken(CombatUnit& _Unit, float _Damage);
    void OnAllyDie(CombatUnit& _Unit);
};

} // namespace game
