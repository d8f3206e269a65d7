/*
 * Reads a chapter's enemy level from its content and decides which chapters may use it. Reading
 * fills in the layout names only; the layout pointers of each group are left empty here.
 * Structural rules are checked during the read, so a bad level is reported against the field at
 * fault.
 */
#include "game/enemies/EnemyLevelData.h"

#include "engine/resources/CommonRanges.h"
namespace game {

EnemyLevelData::LayoutGroup EnemyLevelData::LayoutGroup::Read(const engine::JsonReader& _Reader) {
    LayoutGroup group;
    group.m_LayoutNames = _Reader.Required<std::vector<std::string>>("m_Layouts");
    if (group.m_LayoutNames.empty()) {
        _Reader.Child("m_Layouts").Fail("at least one layout for the wave");
    }
    return group;
}

namespace {

/// A chapter bound: -1 for none, else a chapter index. A million chapters is far beyond any player.
constexpr engine::ContentRange<int> c_ChapterBound{-1, 1000000};

} // namespace

EnemyLevelData EnemyLevelData::Read(const engine::JsonReader& _Reader) {
    EnemyLevelData data;
    data.m_Name = _Reader.AssetName();
    // -1 leaves the bound open; a bound is a chapter index from 0.
    data.m_MinChapterIndex = _Reader.Optional<int>("m_MinChapterIndex", -1, c_ChapterBound);
    data.m_MaxChapterIndex = _Reader.Optional<int>("m_MaxChapterIndex", -1, c_ChapterBound);
    // The order matters only when both bounds are closed: 5 and -1 is a valid pair meaning chapter
    // 5 onwards, although -1 is the smaller number.
    if (data.m_MinChapterIndex >= 0 && data.m_MaxChapterIndex >= 0 &&
        data.m_MinChapterIndex > data.m_MaxChapterIndex) {
        _Reader.Child("m_MaxChapterIndex")
            .Fail("a last chapter not before m_MinChapterIndex (" + std::to_string(data.m_MinChapterIndex) +
                  ")");
    }
    data.m_LayoutGroups = _Reader.Required<std::vector<LayoutGroup>>("m_LayoutGroups");
    const int waves = static_cast<int>(data.m_LayoutGroups.size());
    // The message spells out the limit, so it has to change together with c_MaxWaveCount.
    if (waves == 0 || waves > c_MaxWaveCount) {
        _Reader.Child("m_LayoutGroups").Fail("between 1 and 10 waves");
    }
    return data;
}

// An open bound drops its half of the test: with 3 and -1, chapter 2 is refused and chapter 40
// accepted.
bool EnemyLevelData::IsElligible(int _ChapterIndex) const {
    return (m_MinChapterIndex < 0 || _ChapterIndex >= m_MinChapterIndex) &&
           (m_MaxChapterIndex < 0 || _ChapterIndex <= m_MaxChapterIndex);
}

} // namespace game
