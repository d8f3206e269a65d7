// The tutorials' authored values and the overlay's layouts, checked when content loads: every problem is
// reported with its file and field.
#include "engine/resources/TempContentFolder.h"
#include "game/content/GameContent.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using testing::HasSubstr;
using testing::Not;

/// The real content with some of its JSON files changed, loaded; returns the problems described.
std::string LoadChanged(const std::map<std::string, std::function<void(nlohmann::json&)>>& _Changes) {
    // The changes are made to a temporary copy, so the real content stays as it is and each call
    // starts from unbroken files.
    engine::testing::TempContentFolder folder;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
    // Each key is a path relative to the content root. The change edits the parsed JSON in place,
    // and indexing with a misspelled field name adds a new field instead of failing, so names here
    // must match the content exactly.
    for (const auto& [file, change] : _Changes) {
        const std::filesystem::path path = folder.Root() / file;
        // The input stream is a temporary that closes at the end of this statement, before the
        // same path is opened for writing. A wrong file name makes the parse throw, so no new file
        // is created by mistake.
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        change(json);
        // This stream is a temporary as well: it is flushed and closed here, so the load below
        // reads the complete file.
        std::ofstream(path) << json.dump(4);
    }
    game::GameContent content;
    // The problems are turned into a string of their own before the content and the folder are
    // destroyed.
    return game::LoadGameContent(folder.Root(), content).Describe();
}

TEST(TutoContentTest, TheRealIntroTeachesEveryItemOfItsBoards) {
    game::GameContent content;
    const engine::ContentErrors errors = game::LoadGameContent(TIDEWAKE_CONTENT_DIR, content);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    const game::GameSceneValues& scene = content.gameScene;
    // Each item offered on a board needs a line or rule that teaches it. More entries than items
    // are accepted, hence the comparison instead of equality.
    EXPECT_GE(scene.m_Intro.m_FirstBoardLines.size(), scene.m_IntroFirstChoices.size());
    EXPECT_GE(scene.m_Intro.m_SecondBoardRules.size(), scene.m_IntroSecondChoices.size());
    EXPECT_GE(scene.m_IntroILCBonus, 10);
}

TEST(TutoContentTest, BrokenIntroValuesAreReportedByField) {
    // Seven values are broken in a single load, which also shows that one problem does not keep
    // the others from being found.
    const std::string described = LoadChanged({{"scenes/Game.json", [](nlohmann::json& _Scene) {
                                                    nlohmann::json& intro = _Scene["TutoManager"]["m_Intro"];
                                                    // The first coordinate runs from 0 to 4 on a grid 5
                                                    // wide, so 5 is just outside.
                                                    intro["m_FirstBoardRules"][0]["m_Coords"] = {5, 2};
                                                    // Removes the third entry by index, which leaves the
                                                    // list short of the five lines the second board
                                                    // needs.
                                                    intro["m_SecondBoardLines"].erase(2);
                                                    intro["m_SecondBoardRules"][1]["m_RuleType"] = "Swap";
                                                    intro["m_IntroLine"]["m_YSize"] = 0;
                                                    // One bad side is enough to reject the pair, even
                                                    // though the width of 300 is fine.
                                                    intro["m_RerollMaskSize"] = {300, -1};
                                                    // Replaces the whole rule, so no coordinates from
                                                    // the old one remain beside the merge.
                                                    intro["m_FirstBoardRules"][2] = {{"m_RuleType", "Merge"}};
                                                    // One coin below the minimum of 10.
                                                    _Scene["TutoManager"]["m_IntroILCBonus"] = 9;
                                                }}});
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_Intro/m_FirstBoardRules/0/m_Coords: expected a cell of the "
                          "5 x 6 grid, found [5, 2]"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Intro/m_SecondBoardLines: expected at least 5 entries"));
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_Intro/m_SecondBoardRules/1/m_RuleType: expected Coords or Merge"));
    // A list that could not be read is not counted again.
    EXPECT_THAT(described, Not(HasSubstr("/TutoManager/m_Intro/m_SecondBoardRules: expected at least")));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Intro/m_IntroLine/m_YSize"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Intro/m_RerollMaskSize"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_IntroILCBonus: expected at least 10 coins"));
    // The piece of the first board's third line has no equal to merge into; the second archer has one.
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_Intro/m_FirstBoardRules/2: expected a merge of an item whose "
                          "kind an earlier line put on the grid, found \"NewSlot_two_row\""));
    // The second line is a merge too, and it must pass while the third fails, so the check looks
    // at what earlier lines placed and does not reject merges as such.
    EXPECT_THAT(described, Not(HasSubstr("m_FirstBoardRules/1:")));
}

TEST(TutoContentTest, TheIntroCoinsStayInTheirRange) {
    const std::string tooMany = LoadChanged({{"scenes/Game.json", [](nlohmann::json& _Scene) {
                                                  // One past the upper limit; the second load uses the
                                                  // limit itself, which is accepted. This general
                                                  // range starts at 0, while the intro separately
                                                  // demands at least 10 coins, so a value such as 9
                                                  // passes the first rule and fails the second.
                                                  _Scene["TutoManager"]["m_IntroILCBonus"] = 1000001;
                                              }}});
    EXPECT_THAT(tooMany,
                HasSubstr("/TutoManager/m_IntroILCBonus: expected a number of coins from 0 to 1000000"));
    const std::string most = LoadChanged({{"scenes/Game.json", [](nlohmann::json& _Scene) {
                                               _Scene["TutoManager"]["m_IntroILCBonus"] = 1000000;
                                           }}});
    EXPECT_THAT(most, Not(HasSubstr("m_IntroILCBonus")));
}

TEST(TutoContentTest, BrokenUpgradeTutorialValuesAreReportedByField) {
    const std::string described = LoadChanged({{"scenes/Game.json", [](nlohmann::json& _Scene) {
                                                    nlohmann::json& tuto = _Scene["TutoManager"];
                                                    nlohmann::json& upgrade = tuto["m_Upgrade"];
                                                    // Only the first share is out of range, by 0.01;
                                                    // both must lie between 0 and 1.
                                                    upgrade["m_HandFromPosPercent"] = {1.01, 0.5};
                                                    // A highlight with no width is refused although its
                                                    // height is valid.
                                                    upgrade["m_CloseMaskSize"] = {0, 140};
                                                    upgrade["m_UpgradeUnitLine"]["m_YPos"] = -1;
                                                    // A missing line is reported under its own field,
                                                    // just as a bad one would be.
                                                    upgrade.erase("m_CloseLine");
                                                    // Copies the intro's key instead of repeating its
                                                    // text, so the clash remains whatever that key is.
                                                    // With one key for both, the saved progress of the
                                                    // two tutorials could not be told apart.
                                                    tuto["m_UpgradeSaveKey"] = tuto["m_IntroSaveKey"];
                                                }}});
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Upgrade/m_HandFromPosPercent: expected shares of the "
                                     "screen's width and height, each from 0 to 1"));
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_Upgrade/m_CloseMaskSize: expected a width and a height"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Upgrade/m_UpgradeUnitLine/m_YPos"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_Upgrade/m_CloseLine"));
    EXPECT_THAT(
        described,
        HasSubstr("/TutoManager/m_UpgradeSaveKey: expected a key other than the intro's m_IntroSaveKey"));
}

/// Save keys and hand starts on and past their limits.
struct UpgradeValueCase {
    const char* name;
    std::function<void(nlohmann::json&)> change;
    const char* problem; // nullptr: accepted
};

TEST(TutoContentTest, UpgradeTutorialValuesOnTheirLimits) {
    const UpgradeValueCase cases[] = {
        {"hand at the corners",
         [](nlohmann::json& _Tuto) {
             // Both ends of the range are allowed, so the hand may start exactly on a screen edge.
             _Tuto["m_Upgrade"]["m_HandFromPosPercent"] = {0, 1};
         },
         nullptr},
        {"hand below the screen",
         [](nlohmann::json& _Tuto) {
             // The valid 0.5 beside it shows that each share is checked on its own.
             _Tuto["m_Upgrade"]["m_HandFromPosPercent"] = {0.5, -0.01};
         },
         "/TutoManager/m_Upgrade/m_HandFromPosPercent"},
        {"an empty key", [](nlohmann::json& _Tuto) { _Tuto["m_UpgradeSaveKey"] = ""; },
         "/TutoManager/m_UpgradeSaveKey: expected a step's own name"},
        {"the saved flag's name", [](nlohmann::json& _Tuto) { _Tuto["m_IntroSaveKey"] = "Done"; },
         "/TutoManager/m_IntroSaveKey: expected a step's own name, neither empty nor \"Done\""},
        {"the largest highlight",
         [](nlohmann::json& _Tuto) {
             // The upper limit for each side of a highlight, still accepted.
             _Tuto["m_Upgrade"]["m_UpgradeMaskSize"] = {10000, 10000};
         },
         nullptr},
    };
    for (const UpgradeValueCase& entry : cases) {
        // All cases run in one test, so the trace tells which of them failed.
        SCOPED_TRACE(entry.name);
        // Each case loads a fresh copy, so no change carries over to the next. Capturing entry by
        // reference works because LoadChanged runs the change before it returns.
        const std::string described = LoadChanged({{"scenes/Game.json", [&](nlohmann::json& _Scene) {
                                                        entry.change(_Scene["TutoManager"]);
                                                    }}});
        if (entry.problem != nullptr) {
            EXPECT_THAT(described, HasSubstr(entry.problem));
        } else {
            // Looks for the whole section and not just the changed field, so an accepted value
            // must not cause a problem elsewhere in the tutorials either.
            EXPECT_THAT(described, Not(HasSubstr("/TutoManager/"))) << described;
        }
    }
}

TEST(TutoContentTest, BrokenOverlayLayoutsAreReportedByField) {
    // Three layout files are changed together; the expected texts include the file names, so each
    // problem must be tied to the right file.
    const std::string described = LoadChanged({
        {"ui/TutoView.json",
         [](nlohmann::json& _View) {
             // Takes away the third sprite name, where the layout needs exactly three.
             _View["m_CharacterSprites"].erase(2);
             // This names another overlay layout, so being a known name is not enough: the field
             // accepts only the mask's template.
             _View["m_MaskPrefab"] = "TutoHandUI";
         }},
        {"ui/TutoHandUI.json",
         [](nlohmann::json& _Hand) {
             // Zero is under the shortest accepted duration of 0.01.
             _Hand["m_TapDuration"] = 0;
         }},
        {"ui/TutoMask.json",
         [](nlohmann::json& _Mask) {
             _Mask["m_Button"] = "Nothing";
         }},
    });
    EXPECT_THAT(described,
                HasSubstr("TutoView.json: /m_CharacterSprites: expected a list of 3 sprite names"));
    EXPECT_THAT(described, HasSubstr("TutoView.json: /m_MaskPrefab: expected the template \"TutoMask\""));
    EXPECT_THAT(described, HasSubstr("TutoHandUI.json: /m_TapDuration: expected a number from 0.01 to 60"));
    EXPECT_THAT(described, HasSubstr("TutoMask.json: /m_Button"));
}

} // namespace
