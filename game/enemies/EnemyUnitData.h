#pragma once

#include "engine/resources/JsonReader.h"

#include <string>
#include <vector>

namespace game {

/// A kind of enemy: the template of its unit, its models (chapter c uses model c modulo their number),
/// its base stats and the in-level coins its death pays. Content of the folder "EnemyUnits", named by
/// the layouts that use it.
struct EnemyUnitData {
    /// One base stat.
    struct EnemyUnitStat {
        std::string m_Key;
        float m_Value = 0.f;

        static EnemyUnitStat Read(const engine::JsonReader& _Reader);
    };

    std::string m_Name;
    std::string m_UnitPrefab;
    std::vector<std::string> m_ModelPrefabs;
    std::vector<EnemyUnitStat> m_Stats;
    int m_ILCReward = 0;

    /// The base value of the first stat with that key; logs "Can't find enemy stat" and gives 0 if none.
    float GetStat(const std::string& _Key) const;
    /// The model template of the chapter; empty when the kind has no model.
    std::string GetModelPrefab(int _ChapterIndex) const;

    static EnemyUnitData Read(const engine::JsonReader& _Reader);
};

} // namespace game
