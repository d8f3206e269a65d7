#include "game/progression/ShardableData.h"

#include "game/progression/SaveManager.h"

#include <cstdint>
#include <limits>

namespace game {

namespace {

constexpr std::int64_t c_IntMax = std::numeric_limits<int>::max();

/// A goal field from content: a whole number from its lowest value to the largest goal.
int ReadGoalField(const engine::JsonReader& _Reader, const char* _Field, int _Lowest) {
    const int value = _Lowest > 0 ? _Reader.Required<int>(_Field) : _Reader.Optional<int>(_Field, 0);
    if (_Reader.Has(_Field) && (value < _Lowest || value > ShardableData::c_MaxShardGoal)) {
        _Reader.Child(_Field).Fail("a whole number from " + std::to_string(_Lowest) + " to " +
                                   std::to_string(ShardableData::c_MaxShardGoal));
    }
    return value;
}

} // namespace

int ShardableData::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetShardableLevel(m_Key) : 0;
}

void ShardableData::SetLevel(int _Level) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetShardableLevel(m_Key, _Level);
    }
}

int ShardableData::GetShardCount() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetShardableShardCount(m_Key) : 0;
}

void ShardableData::SetShardCount(int _ShardCount) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetShardableShardCount(m_Key, _ShardCount);
    }
}

int ShardableData::GetShardGoal(int _LevelIndex) const {
    // A damaged save may hold a negative level; it has the goal of level 0.
    const std::int64_t level = _LevelIndex > 0 ? _LevelIndex : 0;
    // Computed in 64 bits: the triangle number of a level up to the integer limit fits, and the product
    // with the increment is taken only while it cannot pass the limit.
    const std::int64_t triangle = level * (level + 1) / 2;
    const std::int64_t increment = m_ShardGoalIncrement;
    if (increment > 0 && triangle > (c_IntMax - m_BaseShardGoal) / increment) {
        return static_cast<int>(c_IntMax);
    }
    return static_cast<int>(m_BaseShardGoal + increment * triangle);
}

bool ShardableData::IsUpgradable() const {
    return GetShardCount() >= GetShardGoal();
}

void ShardableData::LevelUp() {
    const int level = GetLevel();
    if (level == std::numeric_limits<int>::max()) {
        return;
    }
    SetShardCount(GetShardCount() - GetShardGoal(level));
    SetLevel(level + 1);
}

void ShardableData::ReadShardableFields(const engine::JsonReader& _Reader) {
    m_Key = _Reader.Required<std::string>("m_Key");
    if (m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a non-empty key");
    }
    m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", m_Key);
    m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    // A goal of 0 would let an item level up again and again without a single shard.
    m_BaseShardGoal = ReadGoalField(_Reader, "m_BaseShardGoal", 1);
    m_ShardGoalIncrement = ReadGoalField(_Reader, "m_ShardGoalIncrement", 0);
}

} // namespace game
