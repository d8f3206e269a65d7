#pragma once

#include "engine/resources/JsonReader.h"
#include "game/enemies/EnemyLayoutData.h"

#include <string>
#include <vector>

namespace game {

/// The enemies of a chapter: one layout group per wave, each with the layouts one of which is drawn when
/// the wave begins, and the chapters for which the level may be chosen. Content of the folder
/// "EnemyLevels".
struct EnemyLevelData {
    /// The alternative layouts of one wave, named by file, resolved once the content is loaded.
    struct LayoutGroup {
        std::vector<std::string> m_LayoutNames;
        std::vector<const EnemyLayoutData*> m_Layouts;

        static LayoutGroup Read(const engine::JsonReader& _Reader);
    };

    /// Waves a level may have: one intra-chapter factor each.
    static constexpr int c_MaxWaveCount = 10;

    std::string m_Name;
    /// Chapter bounds, inclusive; a negative bound is no bound.
    int m_MinChapterIndex = -1;
    int m_MaxChapterIndex = -1;
    std::vector<LayoutGroup> m_LayoutGroups;

    bool IsElligible(int _ChapterIndex) const;

    static EnemyLevelData Read(const engine::JsonReader& _Reader);
};

} // namespace game
