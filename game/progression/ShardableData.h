#pragma once

#include "engine/resources/JsonReader.h"

#include <string>

namespace game {

/// A collectable item whose progress (level, shards) lives in the save store, under keys built from its
/// key. This form holds what unit stats need; the collection work adds the shard counts and goals.
class ShardableData {
public:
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

protected:
    ShardableData() = default;
    ShardableData(const ShardableData&) = default;
    ShardableData& operator=(const ShardableData&) = default;

    /// Reads the fields above from a content file.
    void ReadShardableFields(const engine::JsonReader& _Reader);
};

} // namespace game
