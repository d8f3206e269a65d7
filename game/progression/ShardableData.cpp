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

void ShardableData::ReadShardableFields(const engine::JsonReader& _Reader) {
    m_Key = _Reader.Required<std::string>("m_Key");
    if (m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a non-empty key");
    }
    m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", m_Key);
    m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    m_BaseShardGoal = _Reader.Optional<int>("m_BaseShardGoal", 0);
    m_ShardGoalIncrement = _Reader.Optional<int>("m_ShardGoalIncrement", 0);
}

} // namespace game
