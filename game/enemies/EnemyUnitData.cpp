#include "game/enemies/EnemyUnitData.h"

#include "engine/log/Log.h"

namespace game {

EnemyUnitData::EnemyUnitStat EnemyUnitData::EnemyUnitStat::Read(const engine::JsonReader& _Reader) {
    return {_Reader.Required<std::string>("m_Key"), _Reader.Required<float>("m_Value")};
}

EnemyUnitData EnemyUnitData::Read(const engine::JsonReader& _Reader) {
    EnemyUnitData data;
    data.m_Name = _Reader.AssetName();
    data.m_UnitPrefab = _Reader.Required<std::string>("m_UnitPrefab");
    data.m_ModelPrefabs = _Reader.Required<std::vector<std::string>>("m_ModelPrefabs");
    if (data.m_ModelPrefabs.empty()) {
        _Reader.Child("m_ModelPrefabs").Fail("at least one model template");
    }
    data.m_Stats = _Reader.Required<std::vector<EnemyUnitStat>>("m_Stats");
    data.m_ILCReward = _Reader.Required<int>("m_ILCReward");
    return data;
}

float EnemyUnitData::GetStat(const std::string& _Key) const {
    for (const EnemyUnitStat& stat : m_Stats) {
        if (stat.m_Key == _Key) {
            return stat.m_Value;
        }
    }
    engine::LogError("Can't find enemy stat");
    return 0.f;
}

std::string EnemyUnitData::GetModelPrefab(int _ChapterIndex) const {
    if (m_ModelPrefabs.empty() || _ChapterIndex < 0) {
        return {};
    }
    return m_ModelPrefabs[static_cast<size_t>(_ChapterIndex) % m_ModelPrefabs.size()];
}

} // namespace game
