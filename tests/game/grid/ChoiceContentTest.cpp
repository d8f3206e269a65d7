/*
 * Loads the game content and checks the values behind the offers, both as shipped and after
 * deliberate damage. The damaged case copies the whole content to a temporary folder, edits the
 * scene there and matches the loader's error text against the fields that were changed.
 */
#include "engine/resources/TempContentFolder.h"
#include "game/content/GameContent.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using testing::HasSubstr;

/// The real content, with the scene's values changed by _Change.
engine::ContentErrors LoadWithSceneChange(const std::function<void(nlohmann::json&)>& _Change,
                                          std::filesystem::path& _SceneFile) {
    // The edit is made on a copy, so the real content stays as it is for the other tests. The path
    // is handed back through _SceneFile because the errors name the file and the caller compares
    // against it.
    engine::testing::TempContentFolder folder;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
    _SceneFile = folder.Root() / "scenes" / "Game.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(_SceneFile));
    _Change(scene);
    // The temporary stream is closed at the end of this statement, so the changed scene is fully
    // written before it is loaded.
    std::ofstream(_SceneFile) << scene.dump(4);
    game::GameContent content;
    return game::LoadGameContent(folder.Root(), content);
}

// The sizes match the sets the board deals in the intro: three offers first, five on the first
// reroll.
TEST(ChoiceContentTest, TheRealContentDealsTheIntroBoardsItNames) {
    game::GameContent content;
    const engine::ContentErrors errors = game::LoadGameContent(TIDEWAKE_CONTENT_DIR, content);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    EXPECT_EQ(content.gameScene.m_IntroFirstChoices.size(), 3u);
    EXPECT_EQ(content.gameScene.m_IntroSecondChoices.size(), 5u);
    EXPECT_GE(content.gameScene.m_Choice.m_RerollItemCount, 1);
}

// Five faults go into one load, and each must be reported, so loading may not stop at the first.
// The index in each pointer leads to the offer at fault.
TEST(ChoiceContentTest, BadBoardValuesAndIntroOffersAreReportedByField) {
    std::filesystem::path file;
    const engine::ContentErrors errors = LoadWithSceneChange(
        [](nlohmann::json& _Scene) {
            // Only the key changes and the offer's type stays, so the key is looked up among ally
            // unit kinds.
            _Scene["TutoManager"]["m_IntroFirstChoices"][1]["m_Key"] = "ghost";
            _Scene["TutoManager"]["m_IntroSecondChoices"][0]["m_ChoiceType"] = "CARD";
            // Replaces the whole offer, so the key is now checked against bonus objects, where
            // "heal" is no known key.
            _Scene["TutoManager"]["m_IntroFirstChoices"][2] = {{"m_ChoiceType", "BONUS"}, {"m_Key", "heal"}};
            _Scene["ChoiceManager"]["m_RerollItemCount"] = 0;
            // Removes the field altogether: a missing value has to be reported under its own
            // pointer, like a wrong one.
            _Scene["ChoiceBoard"].erase("m_MoveCurve");
        },
        file);
    const std::string described = errors.Describe();
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_IntroFirstChoices/1/m_Key: expected the key of an ally unit kind"));
    EXPECT_THAT(described, HasSubstr("/TutoManager/m_IntroSecondChoices/0/m_ChoiceType"));
    EXPECT_THAT(described,
                HasSubstr("/TutoManager/m_IntroFirstChoices/2/m_Key: expected the key of a bonus object"));
    EXPECT_THAT(described, HasSubstr("/ChoiceManager/m_RerollItemCount"));
    EXPECT_THAT(described, HasSubstr("/ChoiceBoard/m_MoveCurve"));
    EXPECT_THAT(described, HasSubstr(file.string()));
}

} // namespace
