#pragma once

#include "engine/resources/JsonReader.h"

#include <string>

namespace game {

/// A collectable item whose progress (level, shards) lives in the save store, under keys built from its
/// key. Shards gather toward the goal of the current level; once they reach it the item can level up,
/// which spends the goal. The goal of level L is base + increment × (0 + 1 + … + L).
class ShardableData {
public:
    /// Largest base goal and goal increment a content file may give: the goals of every level a player
    /// can reach stay far below the integer limit, and the goal of any level saturates there anyway.
    static constexpr int c_MaxShardGoal = 1'000'000;

    virtual ~ShardableData() = default;

    std::string m_Key;
    std::string m_DisplayName;
    std::string m_Icon;
    int m_BaseShardGoal = 0;
    int m_ShardGoalIncrement = 0;

    virtual bool IsUnlocked() const = 0;
    virtual void Unlock() = 0;

    /// The saved level, from 0; 0 when nothing is saved (or no save store is loaded).
    int GetLevel() const;
    virtual void SetLevel(int _Level);
    /// The saved shards held toward the next level; 0 when nothing is saved.
    int GetShardCount() const;
    void SetShardCount(int _ShardCount);
    /// The shards needed to leave that level; the largest integer when the sum would pass it.
    int GetShardGoal(int _LevelIndex) const;
    /// The goal of the saved level.
    int GetShardGoal() const { return GetShardGoal(GetLevel()); }
    /// Enough shards for the goal of the saved level (locked or not).
    virtual bool IsUpgradable() const;
    /// Spends the goal of the saved level and raises the level by one; neither write is flushed.
    virtual void LevelUp();

protected:
    ShardableData() = default;
    ShardableData(const ShardableData&) = default;
    ShardableData& operator=(const ShardableData&) = default;

    /// Reads the fields above from a content file.
    void ReadShardableFields(const engine::JsonReader& _Reader);
};

} // namespace game
