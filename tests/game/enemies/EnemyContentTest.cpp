/*
 * Loads small enemy content folders from disk and checks that names are resolved to pointers and
 * that faulty values are reported with their file and field. The fixture writes a sound set of
 * three files into a temporary folder. The parameterised test then overwrites one of them, loads
 * the folder and searches the described errors for the expected text.
 */
#include "game/enemies/EnemyContent.h"
#include "engine/core/Engine.h"
#include "support/GameFixture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

/// A content folder with one sound level, layout and kind, which each test breaks in one way.
class EnemyContentTest : public testing::Test {
protected:
    // The files refer to each other by file name without the extension: the level names the layout
    // "three", which names the kind "raider". Renaming one of them means changing the reference as
    // well.
    EnemyContentTest() {
        Write("EnemyUnits/raider.json",
              R"({"m_UnitPrefab": "EnemyRaider", "m_ModelPrefabs": ["M"], "m_ILCReward": 1, "m_Stats": [
                  {"m_Key": "TotalLife", "m_Value": 60}, {"m_Key": "Damage", "m_Value": 12},
                  {"m_Key": "Cooldown", "m_Value": 1.5}, {"m_Key": "Speed", "m_Value": 6},
                  {"m_Key": "Range", "m_Value": 4}]})");
        Write("EnemyLayouts/three.json", R"({"m_EnemySpots": [{"m_Count": 3, "m_EnemyData": "raider"}]})");
        Write("EnemyLevels/all.json", R"({"m_LayoutGroups": [{"m_Layouts": ["three"]}]})");
    }
    // Replaces the file if it exists, which is how a broken case takes the place of the sound
    // text. The stream is a temporary that closes at the end of its statement, so the text is on
    // disk before a load follows.
    void Write(const std::string& _File, const std::string& _Text) {
        const std::filesystem::path path = m_Folder.Path() / _File;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << _Text;
    }
    // Loads into fresh objects on each call, so problems don't add up between calls. It returns
    // text and no pointers, since the content is gone when it returns.
    std::string Problems() {
        game::EnemyContent content;
        engine::ContentErrors errors;
        game::LoadEnemyContent(m_Folder.Path(), content, errors);
        return errors.Describe();
    }

    engine::Engine m_Engine;
    testing_support::TempFolder m_Folder;
};

TEST_F(EnemyContentTest, SoundContentResolvesEveryName) {
    game::EnemyContent content;
    engine::ContentErrors errors;
    game::LoadEnemyContent(m_Folder.Path(), content, errors);
    EXPECT_TRUE(errors.Empty()) << errors.Describe();
    ASSERT_EQ(content.levels.size(), 1u);
    const game::EnemyLayoutData* layout = content.levels[0].m_LayoutGroups[0].m_Layouts.at(0);
    // Compares addresses: the spot has to point at the element inside content.units, not at a
    // copy. The units must therefore stay where they are once the names are resolved.
    EXPECT_EQ(layout->m_EnemySpots[0].m_EnemyData, &content.units[0]);
}

// The text replaces the whole file, and the problem is a part of the expected message, not all of
// it.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* text;
    const char* problem;
};

// Takes WithParamInterface, not TestWithParam, because the fixture already derives from
// testing::Test.
class BrokenEnemyContentTest : public EnemyContentTest, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenEnemyContentTest, NamesTheFileAndTheField) {
    Write(GetParam().file, GetParam().text);
    EXPECT_NE(Problems().find(GetParam().problem), std::string::npos) << Problems();
}

// Two cases sit just past a limit: eleven waves where ten are allowed, and a single spot with a
// count of 0, which makes a layout of no enemies. A level that starts at chapter 2 leaves chapter
// 0 without one. Indices in the reported paths start at 0. The last argument makes the case name
// part of the test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Limits, BrokenEnemyContentTest,
    testing::Values(
        BrokenCase{"NoEligibleLevel", "EnemyLevels/all.json",
                   R"({"m_MinChapterIndex": 2, "m_LayoutGroups": [{"m_Layouts": ["three"]}]})",
                   "EnemyLevels: expected a level for chapter index 0"},
        BrokenCase{"WaveWithoutLayout", "EnemyLevels/all.json", R"({"m_LayoutGroups": [{"m_Layouts": []}]})",
                   "all.json: /m_LayoutGroups/0/m_Layouts: expected at least one layout"},
        BrokenCase{"LayoutWithoutEnemy", "EnemyLayouts/three.json",
                   R"({"m_EnemySpots": [{"m_Count": 0, "m_EnemyData": "raider"}]})",
                   "three.json: /m_EnemySpots: expected at least one enemy"},
        BrokenCase{
            "ElevenWaves", "EnemyLevels/all.json",
            R"({"m_LayoutGroups": [{"m_Layouts": ["three"]}, {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]},
                       {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]},
                       {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]},
                       {"m_Layouts": ["three"]}, {"m_Layouts": ["three"]}]})",
            "all.json: /m_LayoutGroups: expected between 1 and 10 waves"},
        BrokenCase{
            "KindWithoutModel", "EnemyUnits/raider.json",
            R"({"m_UnitPrefab": "EnemyRaider", "m_ModelPrefabs": [], "m_Stats": [], "m_ILCReward": 1})",
            "raider.json: /m_ModelPrefabs: expected at least one model template"},
        BrokenCase{"UnknownKind", "EnemyLayouts/three.json",
                   R"({"m_EnemySpots": [{"m_Count": 3, "m_EnemyData": "kraken"}]})",
                   "three.json: /m_EnemySpots/0/m_EnemyData: expected the name of an enemy kind"},
        BrokenCase{"UnknownLayout", "EnemyLevels/all.json",
                   R"({"m_LayoutGroups": [{"m_Layouts": ["four"]}]})",
                   "all.json: /m_LayoutGroups/0/m_Layouts/0: expected the name of a layout"}),
    [](const testing::TestParamInfo<BrokenCase>& _Info) { return _Info.param.name; });

} // namespace
