#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"

#include <vector>

namespace game {

class AllyUnitData;
class CombatUnit;
class CombatUnit_Ally;

/// The ally unit collection. This first form spawns the fighting units of the grid's unit objects, builds
/// the deck of a fight from the kinds unlocked at start and answers the chest (which hands out nothing
/// yet); the collection work completes it (unlocking, deck slots, shards and levels).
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

    /// Builds the deck of the fight: the kinds unlocked at start, in load order, at most one per slot.
    void OnGameLoaded();
    /// The deck of the current fight, in slot order.
    const std::vector<AllyUnitData*>& GetDeck() const { return m_Deck; }
    /// The kind's index in the deck, or -1.
    int GetDeckIndex(const AllyUnitData& _AllyUnitData) const;
    /// Draws a deck index uniformly, gives back its kind through _AllyUnitData and returns the index;
    /// -1 (and no kind) when the deck is empty.
    int PickRandomFromDeck(AllyUnitData*& _AllyUnitData) const;

protected:
    /// Builds the deck and joins the loading of the fight.
    void Awake() override;

private:
    std::vector<AllyUnitData*> m_Deck;
};

} // namespace game
