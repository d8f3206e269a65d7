// Broken and hostile content, written over a copy of the real content folder: each case must be
// reported with its file, its field and what was expected, and nothing may crash, throw or run away.
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// One change to a content file: the value at `pointer` replaced by the JSON text `raw` (written as it
/// stands, so that it may hold what a parsed value cannot, such as 1e400), or the whole file replaced
/// by `raw` when `pointer` is empty.
struct Edit {
    // A path below the content root; Apply joins it to the root of the copy, so the real content
    // is never written.
    const char* file;
    const char* pointer;
    // Held as a string of its own because some values are built at run time, such as the deep
    // nesting and the text of 100000 letters.
    std::string raw;
};

struct HostileCase {
    // Also becomes the test's name, so it must be unique and hold only characters GoogleTest
    // allows there: letters, digits and underscores.
    const char* name;
    // Written in order before a single set-up. Several are needed where one change breaks nothing:
    // the rule that some kind is unlocked at start fails only once all four unit files say false.
    std::vector<Edit> edits;
    /// A part of the message expected, with the file and the field.
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const HostileCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// Reads in binary so that the bytes arrive unchanged. A file that can't be opened gives an empty
// string, on which the parse in Apply throws, so a misspelt file name in a case with a pointer
// fails loudly.
std::string ReadText(const fs::path& _File) {
    std::ifstream in(_File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gets raw text into the file by a detour: the value is first set to a marker string, the document
// is written out as text, and the quoted marker is then swapped for the raw text. So "m_Count":
// "@@RAW@@" becomes "m_Count": 1e400, which the JSON library could not hold as a number. The file
// must be valid JSON before the edit, so a second edit of the same file can't follow one that
// broke it.
void Apply(const fs::path& _Root, const Edit& _Edit) {
    const fs::path file = _Root / _Edit.file;
    std::string text = _Edit.raw;
    // With an empty pointer nothing is parsed here, so text such as an object with the same key
    // twice reaches the file as written; a parsed object would keep only one of the two.
    if (*_Edit.pointer != '\0') {
        constexpr const char* c_Marker = "@@RAW@@";
        nlohmann::json json = nlohmann::json::parse(ReadText(file));
        // This operator creates a member that is absent instead of failing, so a misspelt pointer
        // adds a field and leaves the intended one as it was.
        json[nlohmann::json::json_pointer(_Edit.pointer)] = c_Marker;
        text = json.dump(2);
        // The length counts the two quotes around the marker: 7 characters and 2 make 9. Leaving
        // the quotes behind would turn the raw value into a string. The marker holds nothing that
        // JSON escapes, so the search finds it as written.
        text.replace(text.find(std::string("\"") + c_Marker + "\""), std::string(c_Marker).size() + 2,
                     _Edit.raw);
    }
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the set-up reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

/// The deepest nesting a hostile file may hold, far past the reader's bound.
std::string DeeplyNested() {
    // As many closing brackets as opening ones, 200000 characters in all, so the text is well
    // formed and its depth is the only thing to report.
    constexpr int c_Depth = 100000;
    return std::string(c_Depth, '[') + std::string(c_Depth, ']');
}

// GoogleTest builds a new fixture for each case, so every case starts from a fresh copy and its
// edits can't reach another case.
class HostileContentTest : public testing::TestWithParam<HostileCase> {
protected:
    // The copy has to be recursive because the edited files lie in subfolders such as EnemyLayouts
    // and Combat/Models.
    HostileContentTest() { fs::copy(TIDEWAKE_CONTENT_DIR, m_Content.Path(), fs::copy_options::recursive); }

    testing_support::TempFolder m_Content;
};

TEST_P(HostileContentTest, IsReportedWithItsFileAndField) {
    for (const Edit& edit : GetParam().edits) {
        Apply(m_Content.Path(), edit);
    }
    engine::Engine engine;
    // Must be set before SetUpGame, which reports on the content found under this root.
    engine.Context().contentRoot = m_Content.Path();
    const engine::ContentErrors errors = game::SetUpGame(engine.Context());
    const std::string described = errors.Describe();
    // Only a part of the description has to match, so further messages caused by the same edit
    // don't fail the case.
    EXPECT_NE(described.find(GetParam().problem), std::string::npos) << described;
    // A message shows a short piece of a bad value, never the whole of it.
    for (const engine::ContentError& error : errors) {
        // Checked for every error, not just the expected one. The failure text is itself cut to
        // 300 characters, so a value that was not shortened can't flood the test log.
        EXPECT_LT(error.found.size(), 200u) << error.Describe().substr(0, 300);
    }
}

// Each expected text joins file, pointer and rule, and is often cut short where the rest doesn't
// matter. The reported field may differ from the edited one: a first chapter of 5 is reported at
// m_MaxChapterIndex, and a shape cell of [0, 2147483647] at its second number, /0/1. The wave case
// uses 200 + 200 + 101 = 501 enemies, so that each spot stays within its own limit of 200 and only
// the sum passes 500. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, HostileContentTest,
    testing::Values(
        // Numbers and nesting the parser would throw or recurse on.
        HostileCase{
            "NumberTooLargeForADouble",
            {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots/0/m_Count", "1e400"}},
            "raiders_3.json: /m_EnemySpots/0/m_Count: expected a number within the range of a double, "
            "found 1e400"},
        HostileCase{"NestingTooDeep",
                    {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots/0/m_Count", DeeplyNested()}},
                    "raiders_3.json: /m_EnemySpots/0/m_Count/0/0/0"},
        HostileCase{"KeyTwiceInOneObject",
                    {{"EnemyLayouts/raiders_3.json", "",
                      R"({"m_EnemySpots": [{"m_Count": 3, "m_EnemyData": "raider", "m_Count": 300}]})"}},
                    "raiders_3.json: /m_EnemySpots/0/m_Count: expected keys that appear once in each object"},
        // Values whose arithmetic would overflow.
        HostileCase{
            "EnemyCountAtIntMax",
            {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots/0/m_Count", "2147483647"}},
            "raiders_3.json: /m_EnemySpots/0/m_Count: expected an integer from 0 to 200, found 2147483647"},
        HostileCase{
            "WaveAboveItsLargestSize",
            {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots",
              R"([{"m_Count": 200, "m_EnemyData": "raider"}, {"m_Count": 200, "m_EnemyData": "raider"},
                          {"m_Count": 101, "m_EnemyData": "raider"}])"}},
            "raiders_3.json: /m_EnemySpots: expected at most 500 enemies in all (501 are written)"},
        HostileCase{"ChapterBoundAtIntMax",
                    {{"EnemyLevels/00_shallows.json", "/m_MaxChapterIndex", "2147483647"}},
                    "00_shallows.json: /m_MaxChapterIndex: expected an integer from -1 to 1000000"},
        HostileCase{"ShapeCellAtIntMax",
                    {{"AllyUnits/archer.json", "/m_GridObjectData/m_Shape/0", "[0, 2147483647]"}},
                    "archer.json: /m_GridObjectData/m_Shape/0/1: expected an integer from -20 to 20"},
        HostileCase{"HugeCoinReward",
                    {{"EnemyUnits/raider.json", "/m_ILCReward", "2147483647"}},
                    "raider.json: /m_ILCReward: expected an integer from 0 to 1000000"},
        // Values that would take unbounded time or memory.
        HostileCase{"HugeGrid",
                    {{"scenes/Game.json", "/GridGP/m_Size", "[100000, 100000]"}},
                    "Game.json: /GridGP/m_Size/0: expected an integer from 1 to 20, found 100000"},
        HostileCase{"RaftFasterThanTheStream",
                    {{"scenes/Game.json", "/Raft/m_Speed", "1e38"}},
                    "Game.json: /Raft/m_Speed: expected a number from 0 to 100"},
        HostileCase{"EndlessEnvironment",
                    {{"scenes/Game.json", "/Enviro/m_EnviroDistance", "1e30"}},
                    "Game.json: /Enviro/m_EnviroDistance: expected a number from 1 to 2000"},
        HostileCase{"TinySceneryPiece",
                    {{"EnviroChunks/water.json", "/m_Distance", "0.0001"}},
                    "water.json: /m_Distance: expected a number from 1 to 10000"},
        // Wrong values that were accepted without a word.
        HostileCase{"NegativeCount",
                    {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots/0/m_Count", "-1"}},
                    "raiders_3.json: /m_EnemySpots/0/m_Count: expected an integer from 0 to 200, found -1"},
        HostileCase{"NegativeCoinReward",
                    {{"EnemyUnits/raider.json", "/m_ILCReward", "-5"}},
                    "raider.json: /m_ILCReward: expected an integer from 0 to 1000000, found -5"},
        HostileCase{"EnemyWithoutLife",
                    {{"EnemyUnits/raider.json", "/m_Stats/0/m_Value", "0"}},
                    "raider.json: /m_Stats/0/m_Value: expected a number from 1 to 10000000, found 0"},
        HostileCase{"EnemySailingBackwards",
                    {{"EnemyUnits/raider.json", "/m_Stats/3/m_Value", "-6"}},
                    "raider.json: /m_Stats/3/m_Value: expected a number from 0.01 to 1000, found -6"},
        HostileCase{"CooldownOfZero",
                    {{"AllyUnits/archer.json", "/m_Stats/1/m_BaseValue", "0"}},
                    "archer.json: /m_Stats/1/m_BaseValue: expected a number from 0.05 to 3600, found 0"},
        HostileCase{"NegativeShardGoal",
                    {{"AllyUnits/archer.json", "/m_BaseShardGoal", "-10"}},
                    "archer.json: /m_BaseShardGoal: expected a whole number from 1 to 1000000, found -10"},
        HostileCase{
            "MinimumChapterAboveMaximum",
            {{"EnemyLevels/00_shallows.json", "/m_MinChapterIndex", "5"}},
            "00_shallows.json: /m_MaxChapterIndex: expected a last chapter not before m_MinChapterIndex (5)"},
        HostileCase{"UnlockedColumnsOutsideTheGrid",
                    {{"scenes/Game.json", "/GridGP/m_UnlockedXRange", "[3, 7]"}},
                    "Game.json: /GridGP/m_UnlockedXRange: expected a first and a last index from 0 to 4"},
        HostileCase{"UnlockedRowsReversed",
                    {{"scenes/Game.json", "/GridGP/m_UnlockedYRange", "[4, 2]"}},
                    "Game.json: /GridGP/m_UnlockedYRange: expected a first and a last index from 0 to 5"},
        HostileCase{"EmptyStatList",
                    {{"AllyUnits/archer.json", "/m_Stats", "[]"}},
                    "archer.json: /m_Stats: expected the stats TotalLife, Damage, Cooldown, Range"},
        HostileCase{"UnknownStatKey",
                    {{"EnemyUnits/raider.json", "/m_Stats/1/m_Key", "\"Damgae\""}},
                    "raider.json: /m_Stats/1/m_Key: expected one of the stat names AllyTeamIndex"},
        HostileCase{"EveryKindLockedAtStart",
                    {{"AllyUnits/archer.json", "/m_UnlockAtStart", "false"},
                     {"AllyUnits/brute.json", "/m_UnlockAtStart", "false"},
                     {"AllyUnits/spearman.json", "/m_UnlockAtStart", "false"},
                     {"AllyUnits/viking.json", "/m_UnlockAtStart", "false"}},
                    "AllyUnits: expected at least one kind with \"m_UnlockAtStart\": true"},
        HostileCase{"AnimationWithoutDuration",
                    {{"Combat/Models/Model_Raider.json", "/m_Animator/states/0/duration", "0"}},
                    "Model_Raider.json: /m_Animator/states/0/duration: expected a number from 0.001 to 3600"},
        HostileCase{"ColourChannelAboveOne",
                    {{"AllyUnits/archer.json", "/m_BlockColor", "[2, 0, 0, 1]"}},
                    "archer.json: /m_BlockColor: expected an array of 4 numbers, each from 0 to 1"},
        HostileCase{"HugeBadValueIsShownShort",
                    {{"EnemyLayouts/raiders_3.json", "/m_EnemySpots/0/m_Count",
                      "\"" + std::string(100000, 'x') + "\""}},
                    "raiders_3.json: /m_EnemySpots/0/m_Count: expected an integer, found \"xxxx"}),
    [](const testing::TestParamInfo<HostileCase>& _Info) { return _Info.param.name; });

TEST(HostileContent, AMissingContentFolderIsOneHint) {
    testing_support::TempFolder empty;
    engine::Engine engine;
    // A child of the temporary folder that is never created, so the root itself is absent and not
    // merely empty.
    engine.Context().contentRoot = empty.Path() / "content";
    const engine::ContentErrors errors = game::SetUpGame(engine.Context());
    // Exactly one error is wanted, not one for each file that can't be found. The assertion stops
    // the test here, since the hint is looked for in that single message.
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_NE(errors.Describe().find("--content DIR"), std::string::npos) << errors.Describe();
}

} // namespace
