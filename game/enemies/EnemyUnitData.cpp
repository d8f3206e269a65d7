/*
 * Reads an enemy kind from its content and answers lookups of its base stats and of its model for
 * a chapter. The stats stay a plain list in the order written, which GetStat searches from the
 * front.
 */
#include "game/enemies/EnemyUnitData.h"

#include "engine/log/Log.h"
#include "game/core/Constants.h"
#include "game/stats/StatRange.h"

#include <algorithm>

namespace game {

EnemyUnitData::EnemyUnitStat EnemyUnitData::EnemyUnitStat::Read(const engine::JsonReader& _Reader) {
    EnemyUnitStat stat{_Reader.Required<std::string>("m_Key"), 0.f};
    const std::optional<engine::ContentRange<float>> range = FindStatRange(stat.m_Key);
    // Only a key that is present can be reported as unknown; a missing one is left to the Required
    // call above.
    if (!range && _Reader.Has("m_Key")) {
        _Reader.Child("m_Key").Fail(DescribeKnownStatNames());
    }
    // The permitted range depends on the stat, which is why the key is read first. An unknown key
    // has no range, and its value is read without one.
    stat.m_Value = range ? _Reader.Required<float>("m_Value", *range) : _Reader.Required<float>("m_Value");
    return stat;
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
    // The check for needed stats looks at names alone, so the keys are collected without their
    // values.
    std::vector<std::string> keys;
    for (const EnemyUnitStat& stat : data.m_Stats) {
        keys.push_back(stat.m_Key);
    }
    // The stats its life, attack and approach read.
    CheckNeededStats(_Reader.Child("m_Stats"), keys,
                     {Constants::c_StatTotalLife, Constants::c_StatDamage, Constants::c_StatCooldown,
                      Constants::c_StatSpeed, Constants::c_StatRange});
    // The coins a kill pays; a wave of the largest size must still pay less than an int holds.
    data.m_ILCReward = _Reader.Required<int>("m_ILCReward", engine::ContentRange<int>{0, 1000000});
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
    // Both tests protect the line below: an empty list would mean a modulo by zero, and a negative
    // chapter would turn into a huge unsigned index.
    if (m_ModelPrefabs.empty() || _ChapterIndex < 0) {
        return {};
    }
    // The models repeat in a cycle: with three of them, chapter 5 uses index 2 and chapter 6
    // starts again at 0.
    return m_ModelPrefabs[static_cast<size_t>(_ChapterIndex) % m_ModelPrefabs.size()];
}

} // namespace game
