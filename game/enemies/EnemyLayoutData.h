#pragma once

#include "engine/resources/JsonReader.h"
#include "game/enemies/EnemyUnitData.h"

#include <string>
#include <vector>

namespace game {

/// One way a wave can be made up: how many enemies of each kind. Content of the folder "EnemyLayouts",
/// named by the levels that use it; each spot names its kind by the kind's file name.
struct EnemyLayoutData {
    struct EnemySpot {
        int m_Count = 0;
        /// The kind's name, and the kind itself once the content is resolved.
        std::string m_EnemyName;
        const EnemyUnitData* m_EnemyData = nullptr;

        static EnemySpot Read(const engine::JsonReader& _Reader);
    };

    std::string m_Name;
    std::vector<EnemySpot> m_EnemySpots;

    /// How many enemies the layout holds in all.
    int EnemyCount() const;

    static EnemyLayoutData Read(const engine::JsonReader& _Reader);
};

} // namespace game
