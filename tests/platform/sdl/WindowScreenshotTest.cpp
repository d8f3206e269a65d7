// The game in a real window under a virtual display, drawn by Mesa's software renderer: the picture of the
// showcase scene, the game's head-up display drawn over it, the hand-over to the headless runner and a
// clean exit on SIGTERM.
#include "WindowProcess.h"
#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteConnection.h"
#include "game/progression/SaveManager.h"
#include "platform/sdl/PngFile.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sys/wait.h>

namespace platform {
namespace {

using testing::RunCommand;
using testing::TempFolder;

std::string GameCommand(const TempFolder& _Folder, const std::string& _Flags) {
    return fmt::format("{} --content {} --save-dir {} {}", TIDEWAKE_GAME_PATH, TIDEWAKE_CONTENT_DIR,
                       (_Folder.Root() / "save").string(), _Flags);
}

// Shares of the world view's pixels that look like sea, planks and enemies.
struct WorldViewColours {
    double sea = 0.0;
    double plank = 0.0;
    double enemy = 0.0;
};

bool LooksLikeSea(int _R, int _G, int _B) {
    return _B > _R + 40 && _B >= _G;
}
bool LooksLikePlank(int _R, int _G, int _B) {
    return _R > _G && _G > _B && _R - _B > 60 && _G * 100 > _R * 50 && _G * 100 < _R * 85;
}
bool LooksLikeEnemy(int _R, int _G, int _B) {
    return _R > 90 && _R > 2 * _G && _R > 2 * _B;
}

// The world camera draws the top 60 % of the portrait screen in the showcase.
WorldViewColours MeasureWorldView(const RgbaImage& _Image) {
    WorldViewColours shares;
    const int rows = _Image.height * 6 / 10;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < _Image.width; ++x) {
            const std::uint8_t* p = _Image.At(x, y);
            shares.sea += LooksLikeSea(p[0], p[1], p[2]) ? 1 : 0;
            shares.plank += LooksLikePlank(p[0], p[1], p[2]) ? 1 : 0;
            shares.enemy += LooksLikeEnemy(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    const double total = static_cast<double>(rows) * _Image.width;
    return {shares.sea / total, shares.plank / total, shares.enemy / total};
}

// A box of the picture given as shares of its width and height, from the top-left corner.
struct ShareBox {
    double left, top, right, bottom;
};

// The share of the box's pixels that pass the test.
template <class Test>
double ShareOfPixels(const RgbaImage& _Image, const ShareBox& _Box, Test&& _Test) {
    const int x0 = static_cast<int>(_Box.left * _Image.width);
    const int x1 = static_cast<int>(_Box.right * _Image.width);
    const int y0 = static_cast<int>(_Box.top * _Image.height);
    const int y1 = static_cast<int>(_Box.bottom * _Image.height);
    int passing = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = _Image.At(x, y);
            passing += _Test(p[0], p[1], p[2]) ? 1 : 0;
        }
    }
    const int total = (x1 - x0) * (y1 - y0);
    return total > 0 ? static_cast<double>(passing) / total : 0.0;
}

// The head-up display's text is white; nothing else in its boxes comes near white.
bool LooksLikeText(int _R, int _G, int _B) {
    return _R > 200 && _G > 200 && _B > 200;
}
// The dark blue-grey of the head-up display's panels, over whatever lies behind.
bool LooksLikePanel(int _R, int _G, int _B) {
    return _R < 90 && _G < 110 && _B < 130 && _B > _R;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::HasProgram("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed: no virtual display to open the window on";
        }
    }

    TempFolder m_Folder;
};

TEST_F(WindowTest, ShowcaseScreenshotShowsSeaPlanksAndEnemies) {
    const std::filesystem::path picture = m_Folder.Root() / "showcase.png";
    const auto result =
        RunCommand(testing::UnderVirtualDisplay(GameCommand(
                       m_Folder, fmt::format("--scene Showcase --frames 60 --seed 7 --screenshot {}",
                                             picture.string()))),
                   m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::string problem;
    const std::optional<RgbaImage> image = ReadPng(picture, &problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 960);
    const WorldViewColours shares = MeasureWorldView(*image);
    EXPECT_GT(shares.sea, 0.6) << "the sea should fill most of the world view";
    EXPECT_GT(shares.plank, 0.02) << "the raft's planks should show";
    EXPECT_GT(shares.enemy, 0.002) << "an enemy should show";
}

TEST_F(WindowTest, GameShowsTheSeaTheRaftTheFirstWaveAndTheHeadUpDisplay) {
    // A new player's first chapter opens with the intro, which the bot plays in about 250 frames; ten
    // seconds later the first wave has reached the raft.
    const std::filesystem::path picture = m_Folder.Root() / "game.png";
    const auto result = RunCommand(
        testing::UnderVirtualDisplay(GameCommand(
            m_Folder, fmt::format("--frames 850 --seed 7 --player bot --screenshot {}", picture.string()))),
        m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<RgbaImage> image = ReadPng(picture);
    ASSERT_TRUE(image);
    const WorldViewColours shares = MeasureWorldView(*image);
    EXPECT_GT(shares.sea, 0.6) << "the sea should fill most of the world view";
    EXPECT_GT(shares.plank, 0.02) << "the raft's planks should show";
    // Below the head-up display (whose life bar is red too), the red of the enemies.
    const ShareBox belowDisplay{0.0, 0.2, 1.0, 0.6};
    EXPECT_GT(ShareOfPixels(*image, belowDisplay, LooksLikeEnemy), 0.002) << "an enemy should show";
    // The wave counter's panel hangs from the top centre; its label fills the panel's upper half.
    const ShareBox waveLabel{0.25, 0.083, 0.75, 0.117};
    EXPECT_GT(ShareOfPixels(*image, waveLabel, LooksLikePanel), 0.4)
        << "the wave counter's panel should show";
    const double waveText = ShareOfPixels(*image, waveLabel, LooksLikeText);
    EXPECT_GT(waveText, 0.02) << "the wave counter's text should be drawn on its panel";
    EXPECT_LT(waveText, 0.4) << "text, not a white block";
    // The raft's life is written in the middle of its bar, below the wave counter.
    const ShareBox lifeText{0.4, 0.163, 0.6, 0.188};
    EXPECT_GT(ShareOfPixels(*image, lifeText, LooksLikeText), 0.015)
        << "the raft's life should be written on its bar";
}

// The cream box of the intro's text, across the upper middle of the screen.
bool LooksLikeTutoBox(int _R, int _G, int _B) {
    return _R > 230 && _G > 220 && _B > 190 && _R >= _B;
}

TEST_F(WindowTest, TheIntroGreetsANewPlayerWithItsTextBox) {
    const std::filesystem::path picture = m_Folder.Root() / "intro.png";
    const auto result =
        RunCommand(testing::UnderVirtualDisplay(GameCommand(
                       m_Folder, fmt::format("--frames 40 --seed 7 --screenshot {}", picture.string()))),
                   m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<RgbaImage> image = ReadPng(picture);
    ASSERT_TRUE(image);
    // The box (1000 x 260 of the 1080 x 1920 layout, centred 1390 above the bottom), right of the
    // character's badge.
    const ShareBox box{0.3, 0.21, 0.9, 0.33};
    EXPECT_GT(ShareOfPixels(*image, box, LooksLikeTutoBox), 0.6) << "the intro's text box should show";
    EXPECT_GT(
        ShareOfPixels(*image, box, [](int _R, int _G, int _B) { return _R < 80 && _G < 80 && _B < 100; }),
        0.01)
        << "its text should be written on it";
}

TEST_F(WindowTest, TheBotTakesANewPlayerThroughTheIntroInTheWindowAndItIsSaved) {
    const auto result =
        RunCommand(testing::UnderVirtualDisplay(GameCommand(m_Folder, "--frames 400 --seed 7 --player bot")),
                   m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const engine::PreferenceStore store(m_Folder.Root() / "save" / "preferences.sqlite3");
    EXPECT_EQ(store.GetInt("TutoIntro", 0), 1);
}

// The game at a window size (or fullscreen on the 1080x1920 virtual screen), ten seconds into the fight
// that follows the intro (played by the bot).
struct SizeCase {
    const char* name;
    const char* flags;
    int width;
    int height;
};

class WindowSizeTest : public WindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, TheWholeGameIsDrawnWithItsHudInsideThePicture) {
    const SizeCase& size = GetParam();
    const std::filesystem::path picture = m_Folder.Root() / "sized.png";
    const auto result =
        RunCommand(testing::UnderVirtualDisplay(GameCommand(
                       m_Folder, fmt::format("{} --frames 850 --seed 7 --player bot --screenshot {}",
                                             size.flags, picture.string()))),
                   m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<RgbaImage> image = ReadPng(picture);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, size.width);
    EXPECT_EQ(image->height, size.height);
    // The wave counter at the top centre and the sea across the world view, whatever the size.
    const ShareBox waveLabel{0.25, 0.083, 0.75, 0.117};
    EXPECT_GT(ShareOfPixels(*image, waveLabel, LooksLikePanel), 0.4) << "the wave counter's panel";
    EXPECT_GT(ShareOfPixels(*image, waveLabel, LooksLikeText), 0.02) << "the wave counter's text";
    EXPECT_GT(MeasureWorldView(*image).sea, 0.5) << "the sea fills the world view";
    // The right half of the bottom strip is the grid view's dark floor, not black: the picture is whole.
    const ShareBox bottomRight{0.8, 0.9, 1.0, 1.0};
    EXPECT_GT(ShareOfPixels(*image, bottomRight, LooksLikePanel), 0.8) << "the grid view reaches the corner";
    // With no coins the reroll button is disabled: its label is greyed, never the HUD's white.
    const ShareBox rerollLabel{0.74, 0.49, 0.94, 0.52};
    EXPECT_LT(ShareOfPixels(*image, rerollLabel, LooksLikeText), 0.002) << "the disabled reroll's label";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(SizeCase{"Default", "", 540, 960},
                                           SizeCase{"Large", "--width 1080 --height 1920", 1080, 1920},
                                           SizeCase{"Fullscreen", "--fullscreen", 1080, 1920}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(WindowTest, ATapOnThePauseButtonOpensThePausePopup) {
    const std::filesystem::path picture = m_Folder.Root() / "pause.png";
    const auto result = RunCommand(testing::UnderVirtualDisplay(GameCommand(
                                       m_Folder, fmt::format("--frames 700 --seed 7 --tap 690:0.903,0.109 "
                                                             "--screenshot {}",
                                                             picture.string()))),
                                   m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::optional<RgbaImage> image = ReadPng(picture);
    ASSERT_TRUE(image);
    // "Paused" in white on the popup's panel; the wave counter's text behind is shaded.
    const ShareBox title{0.35, 0.32, 0.65, 0.36};
    EXPECT_GT(ShareOfPixels(*image, title, LooksLikeText), 0.05) << "the popup's title";
    const ShareBox waveLabel{0.25, 0.083, 0.75, 0.117};
    EXPECT_LT(ShareOfPixels(*image, waveLabel, LooksLikeText), 0.002) << "the HUD lies under the shade";
}

TEST_F(WindowTest, TheBotPlaysTwoChaptersThroughTheirChestsAndTheStoreKeepsBoth) {
    // The intro, two won chapters of seed 5 and the chest show after each, a skill step bought and Play
    // pressed on the preparation screen between them: about 6,500 frames at the fixed step.
    const std::filesystem::path picture = m_Folder.Root() / "second.png";
    const auto result = RunCommand(
        testing::UnderVirtualDisplay(GameCommand(
            m_Folder, fmt::format("--player bot --frames 7000 --seed 5 --screenshot {}", picture.string()))),
        m_Folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    engine::PreferenceStore store(m_Folder.Root() / "save" / "preferences.sqlite3");
    EXPECT_EQ(store.GetInt("TutoIntro", 0), 1);
    EXPECT_EQ(store.GetInt("Chapter", 0), 2);
    // Chapters 0 and 1 paid 100 and 150 soft currency and 2 and 3 stacks of 5 shards; between and after
    // them the bot spends on the preparation screen, so what is kept plus what was bought is all of it.
    int shards = 0;
    int levels = 0;
    for (const char* kind : {"archer", "brute", "spearman", "viking", "wizard"}) {
        shards += store.GetInt(std::string(kind) + "_ShardCount", 0);
        levels += store.GetInt(std::string(kind) + "_Level", 0);
    }
    const int soft = store.GetInt("SoftCurrency", 0);
    EXPECT_LE(soft, 250);
    EXPECT_LE(shards, 25);
    EXPECT_GE(store.GetInt(game::SaveManager::SkillTreeLevelKey(), 0), 1) << "a skill step was bought";
    if (shards < 25) {
        EXPECT_GE(levels, 1) << "shards only go to level-ups";
    }
}

TEST_F(WindowTest, SameSeedAndFramesGiveTheSamePicture) {
    const auto shoot = [&](const std::string& _Name) {
        const std::filesystem::path picture = m_Folder.Root() / _Name;
        const auto result = RunCommand(
            testing::UnderVirtualDisplay(GameCommand(
                m_Folder, fmt::format("--scene Showcase --frames 20 --screenshot {}", picture.string()))),
            m_Folder.Root());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        return ReadPng(picture);
    };
    const auto first = shoot("first.png");
    const auto second = shoot("second.png");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->pixels == second->pixels);
}

TEST_F(WindowTest, UnwritableScreenshotFailsNamingTheFile) {
    const auto result =
        RunCommand(testing::UnderVirtualDisplay(GameCommand(
                       m_Folder, fmt::format("--scene Showcase --frames 2 --screenshot {}",
                                             (m_Folder.Root() / "no-such-folder" / "shot.png").string()))),
                   m_Folder.Root());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("shot.png"), std::string::npos) << result.output;
}

TEST_F(WindowTest, SigtermClosesTheWindowCleanly) {
    // The game runs without a frame limit until the signal arrives; a clean exit flushes the player's
    // data.
    const std::string script = fmt::format("{} & game=$!; sleep 3; kill -TERM $game; wait $game",
                                           GameCommand(m_Folder, "--scene Showcase"));
    const auto result = RunCommand(testing::UnderVirtualDisplay("sh -c '" + script + "'"), m_Folder.Root());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(WindowHandOver, HeadlessRunsTheSameScenesWithoutADisplay) {
    TempFolder folder;
    const auto result = RunCommand("env -u DISPLAY " + testing::WindowEnvironment() + " " +
                                       GameCommand(folder, "--headless --scene Showcase --frames 30 --json"),
                                   folder.Root());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("\"frames\":30"), std::string::npos) << result.output;
}

TEST(WindowHandOver, UnknownSceneIsABadFlag) {
    TempFolder folder;
    const auto result = RunCommand("env -u DISPLAY " + testing::WindowEnvironment() + " " +
                                       GameCommand(folder, "--scene Nowhere"),
                                   folder.Root());
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("Nowhere"), std::string::npos) << result.output;
}

// The coral red of the line that says progress could not be saved.
bool LooksLikeSaveWarning(int _R, int _G, int _B) {
    return _R > 200 && _G > 80 && _G < 160 && _B > 60 && _B < 130;
}

TEST_F(WindowTest, AFailedSaveIsSaidOnScreenAndTheWindowExitsWithFive) {
    // A first game of the player's, whose store another process holds locked for writing: the intro's
    // completion, the first thing the game saves, cannot be written.
    const std::filesystem::path store = m_Folder.Root() / "save" / engine::c_PreferenceFileName;
    {
        engine::PreferenceStore fresh(store);
        fresh.SetInt("GameSpeed", 1);
        ASSERT_TRUE(fresh.Flush());
    }
    engine::SqliteConnection other;
    ASSERT_TRUE(other.Open(store, false));
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.Execute("INSERT INTO preferences VALUES ('Held', 'int', 1)"));
    const std::filesystem::path picture = m_Folder.Root() / "unsaved.png";
    const auto result = RunCommand(
        testing::UnderVirtualDisplay(GameCommand(
            m_Folder, fmt::format("--frames 400 --seed 7 --player bot --screenshot {}", picture.string()))),
        m_Folder.Root());
    other.Execute("ROLLBACK");
    EXPECT_EQ(result.exitCode, 5) << result.output;
    EXPECT_NE(result.output.find("progress could not be saved"), std::string::npos) << result.output;
    const std::optional<RgbaImage> image = ReadPng(picture);
    ASSERT_TRUE(image);
    // The line sits just above the grid, centred.
    const ShareBox line{0.2, 0.54, 0.8, 0.6};
    EXPECT_GT(ShareOfPixels(*image, line, LooksLikeSaveWarning), 0.01) << "the warning's text";
    // Nothing that was saved before is lost.
    EXPECT_EQ(engine::PreferenceStore(store).GetInt("GameSpeed", 0), 1);
}

} // namespace
} // namespace platform
