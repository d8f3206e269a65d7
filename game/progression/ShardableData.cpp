#include "game/progression/ShardableData.h"

#include "game/progression/SaveManager.h"

namespace game {

int ShardableData::GetLevel() const {
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetShardableLevel(m_Key) : 0;
}

void ShardableData::SetLevel(int _Level) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetShardableLevel(m_Key, _Level);
    }
}

namespace {

constexpr engine::ContentRange<int> c_ShardGoal{0, 1000000};

} // namespace

void ShardableData::ReadShardableFields(const engine::JsonReader& _Reader) {
    m_Key = _Reader.Required<std::string>("m_Key");
    if (m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a non-empty key");
    }
    m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", m_Key);
    m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    // The shards the first level asks, and how many more each level after it asks: never negative, and
    // small enough that the goal of a thousandth level still fits an integer.
    m_BaseShardGoal = _Reader.Optional<int>("m_BaseShardGoal", 0, c_ShardGoal);
    m_ShardGoalIncrement = _Reader.Optional<int>("m_ShardGoalIncrement", 0, c_ShardGoal);
}

} // namespace game
