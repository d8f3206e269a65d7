/*
 * Checks that the game's content loads without problems and that broken variants are reported with
 * file and field. Each broken variant is made by copying the content to a temporary folder,
 * editing one JSON file there, and loading the copy. The description of the errors is then
 * searched for an expected fragment, so other problems reported alongside do not fail a case.
 */
#include "engine/resources/TempContentFolder.h"
#include "game/content/GameContent.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using testing::HasSubstr;

/// The real content with one file of a folder changed (or written anew) by _Change; the problems found.
std::string LoadWithFileChange(const std::string& _File,
                               const std::function<void(nlohmann::json&)>& _Change) {
    engine::testing::TempContentFolder folder;
    // Works on a full copy, so the source content stays untouched and the single edit is the only
    // difference.
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = folder.Root() / _File;
    // A file that does not exist yet starts as an empty object, which lets a case add a new file.
    nlohmann::json json =
        std::filesystem::exists(file) ? nlohmann::json::parse(std::ifstream(file)) : nlohmann::json::object();
    _Change(json);
    // A change that leaves null means the file is to be deleted.
    if (json.is_null()) {
        std::filesystem::remove(file);
    } else {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the content is loaded.
        std::ofstream(file) << json.dump(4);
    }
    game::GameContent content;
    return game::LoadGameContent(folder.Root(), content).Describe();
}

TEST(CardContentTest, TheRealContentHasBothBonusKindsAndAnAlwaysEligibleCard) {
    game::GameContent content;
    const engine::ContentErrors errors = game::LoadGameContent(TIDEWAKE_CONTENT_DIR, content);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    // Two entries alone do not show two kinds; the check is on the number of bonuses.
    EXPECT_GE(content.objectBonuses.size(), 2u);
    EXPECT_TRUE(game::HasAlwaysEligibleCard(content.cards));
}

TEST(CardContentTest, BadCardsAndBonusesAreReportedByFileAndField) {
    struct Case {
        std::string file;
        std::function<void(nlohmann::json&)> change;
        std::string expected;
    };
    // The numbers sit just outside what is accepted: -2 and 1001 for a pick count that may be -1
    // or 0 to 1000. Where a fragment holds only a path, the wording of the message is left open.
    const Case cases[] = {
        {"Cards/0_heal_raft.json", [](nlohmann::json& _J) { _J["m_Kind"] = "Wish"; },
         "0_heal_raft.json: /m_Kind: expected \"AllyUnitStat\""},
        {"Cards/0_heal_raft.json",
         [](nlohmann::json& _J) {
             // The lower end is above the upper end.
             _J["m_LifeRange"] = {0.6, 0.5};
         },
         "0_heal_raft.json: /m_LifeRange"},
        {"Cards/0_heal_raft.json", [](nlohmann::json& _J) { _J["m_MaxPickCount"] = -2; },
         "0_heal_raft.json: /m_MaxPickCount: expected -1 (no limit) or a count from 0 to 1000"},
        {"Cards/0_heal_raft.json", [](nlohmann::json& _J) { _J["m_MaxPickCount"] = 1001; },
         "/m_MaxPickCount"},
        {"Cards/0_heal_raft.json", [](nlohmann::json& _J) { _J["m_HealPercent"] = 0; }, "/m_HealPercent"},
        {"Cards/1_coins.json", [](nlohmann::json& _J) { _J["m_CoinMult"] = 1001; },
         "1_coins.json: /m_CoinMult"},
        {"Cards/2_unit_damage.json",
         [](nlohmann::json& _J) { _J["m_StatModifiers"] = nlohmann::json::array(); },
         "2_unit_damage.json: /m_StatModifiers: expected at least one stat modifier"},
        {"Cards/2_unit_damage.json", [](nlohmann::json& _J) { _J["m_StatModifiers"][0]["m_Value"] = 1e7; },
         "/m_StatModifiers/0/m_Value"},
        {"Cards/9_twin.json",
         [](nlohmann::json& _J) {
             // Repeats a valid card in full, so its key clashes with the first file, and the error
             // is expected under the new file's name.
             _J = nlohmann::json::parse(
                 std::ifstream(std::string(TIDEWAKE_CONTENT_DIR) + "/Cards/1_coins.json"));
         },
         "9_twin.json: /m_Key: expected a key no other file of the folder uses"},
        {"Grid/ObjectBonuses/heal_raft.json", [](nlohmann::json& _J) { _J["m_TickDuration"] = 0; },
         "heal_raft.json: /m_TickDuration: expected a number of seconds above 0"},
        {"Grid/ObjectBonuses/heal_raft.json", [](nlohmann::json& _J) { _J["m_Key"] = "archer"; },
         "heal_raft.json: /m_Key: expected a key no ally unit kind's grid object uses"},
        {"Grid/ObjectBonuses/stat_up_damage.json", [](nlohmann::json& _J) { _J["m_Kind"] = "Shield"; },
         "stat_up_damage.json: /m_Kind"},
    };
    for (const Case& test : cases) {
        EXPECT_THAT(LoadWithFileChange(test.file, test.change), HasSubstr(test.expected)) << test.file;
    }
}

TEST(CardContentTest, CardsThatCanAllRunOutAreRefused) {
    // Limiting the coin card to 5 picks leaves no card that is certain to stay eligible. The
    // problem belongs to the whole set, so the message names the folder and not a file.
    const std::string described =
        LoadWithFileChange("Cards/1_coins.json", [](nlohmann::json& _J) { _J["m_MaxPickCount"] = 5; });
    EXPECT_THAT(described,
                HasSubstr("Cards: expected a coin or stat card with no limit and no life condition"));
}

} // namespace
