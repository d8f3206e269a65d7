// Runs the headless runner as a player's script would and reads what it reports.
#include "support/GameFixture.h"
#include "support/SimProcess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace {

using testing_support::CommandResult;
using testing_support::ContentFlag;
using testing_support::RunSim;

TEST(SimCommand, NewPlayerGoesIntoTheFightAndChapterZeroIsReported) {
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " --frames 10 --json --seed 3");
    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    EXPECT_EQ(summary["phase"], "GAME");
    EXPECT_EQ(summary["frames"], 10);
    EXPECT_EQ(summary["saved_chapter"], 0);
    // The intro greets the new player and holds the fight still from its first frame.
    EXPECT_EQ(summary["tutorial"]["intro"]["state"], "playing");
    EXPECT_EQ(summary["tutorial"]["intro"]["phase"], "Intro");
    EXPECT_EQ(summary["tutorial"]["intro"]["save_key"], "Intro");
    EXPECT_TRUE(summary["tutorial"]["playing"].get<bool>());
    EXPECT_LE(summary["game_seconds"].get<double>(), 2.0 / 60.0 + 1e-6);
    EXPECT_TRUE(summary.contains("real_seconds"));

    std::ifstream reports(save.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(reports, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "chapter started");
    EXPECT_EQ(lines[0]["level"], 0);
}

TEST(SimCommand, BadFlagsExitWithTwo) {
    for (const char* arguments :
         {"--bogus", "--frames -3", "--frames many", "--scene Nowhere", "--player robot"}) {
        testing_support::TempFolder save;
        EXPECT_EQ(RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " " + arguments).exitCode, 2)
            << arguments;
    }
}

struct FlagCase {
    const char* arguments;
    const char* message;
};

TEST(SimCommand, NumberFlagsAreRefusedInPlainWords) {
    const FlagCase cases[] = {
        {"--max-seconds nan", "--max-seconds must be a number from 0.01 to 10000000, not \"nan\""},
        {"--max-seconds inf", "--max-seconds must be a number from 0.01 to 10000000, not \"inf\""},
        {"--max-seconds 1e309", "--max-seconds must be a number from 0.01 to 10000000, not \"1e309\""},
        {"--max-seconds 0", "--max-seconds must be a number from 0.01 to 10000000"},
        {"--frames abc", "--frames must be a whole number from 0 to 100000000, not \"abc\""},
        {"--frames 2.5", "--frames must be a whole number from 0 to 100000000, not \"2.5\""},
        {"--frames 100000001", "--frames must be a whole number from 0 to 100000000"},
        {"--chapters -1", "--chapters must be a whole number from 0 to 1000000"},
        {"--seed 4294967296", "--seed must be a whole number from 0 to 4294967295"},
    };
    for (const FlagCase& flag : cases) {
        testing_support::TempFolder save;
        const CommandResult result =
            RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " " + flag.arguments, true);
        EXPECT_EQ(result.exitCode, 2) << flag.arguments;
        EXPECT_NE(result.output.find(flag.message), std::string::npos) << result.output;
    }
    testing_support::TempFolder save;
    EXPECT_EQ(RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " --frames 0 --seed 4294967295")
                  .exitCode,
              0);
}

TEST(SimCommand, AMissingContentFolderIsOneHint) {
    testing_support::TempFolder save;
    // Started outside the repository, where there is no "content" folder.
    const CommandResult result =
        RunSim("--save-dir " + save.Path().string() + " --frames 1", true, save.Path());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.output.find("name it with --content DIR"), std::string::npos) << result.output;
    EXPECT_LE(std::count(result.output.begin(), result.output.end(), '\n'), 3) << result.output;
}

TEST(SimCommand, BrokenContentExitsWithThreeNamingTheField) {
    testing_support::TempFolder content;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    std::ofstream(content.Path() / "Enviros" / "00_river.json") << R"({"m_Order": "first"})";
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim("--content " + content.Path().string() + " --save-dir " + save.Path().string(), true);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.output.find("00_river.json: /m_Order: expected an integer"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("/m_SunColor"), std::string::npos) << result.output;
}

} // namespace

namespace {

TEST(SimCommand, PlaysChaptersInARowAndReportsEach) {
    testing_support::TempFolder save;
    const std::string arguments = ContentFlag() + " --save-dir " + save.Path().string() +
                                  " --chapters 2 --max-seconds 3 --json --seed 7";
    const CommandResult result = RunSim(arguments);
    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    ASSERT_EQ(summary["chapters"].size(), 2u);
    for (const nlohmann::json& chapter : summary["chapters"]) {
        for (const char* key : {"chapter", "phase", "waves_won", "wave_count", "soft_reward", "shard_stacks",
                                "shards_earned", "levels", "soft_currency", "game_seconds", "frames"}) {
            EXPECT_TRUE(chapter.contains(key)) << key;
        }
        // Nobody answers the intro, which holds game time still: the limit counts frame time.
        EXPECT_EQ(chapter["phase"], "unfinished");
        EXPECT_NEAR(chapter["frames"].get<double>(), 3.0 * 60.0, 1.0);
        EXPECT_LT(chapter["game_seconds"].get<double>(), 0.1);
    }
}

} // namespace

namespace {

TEST(SimCommand, TheBotPlaysTheIntroAndTenChaptersThroughTheChestsAndTheSameSeedGivesTheSameReport) {
    const auto run = [] {
        testing_support::TempFolder save;
        const CommandResult result = RunSim(ContentFlag() + " --save-dir " + save.Path().string() +
                                            " --player bot --chapters 10 --seed 1 --json");
        EXPECT_EQ(result.exitCode, 0);
        nlohmann::json summary = nlohmann::json::parse(result.output, nullptr, false);
        summary.erase("real_seconds");
        return summary;
    };
    const nlohmann::json first = run();
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["player"], "bot");
    ASSERT_EQ(first["chapters"].size(), 10u);
    // The first fight opens with the intro, played as taught: the greeting, three lines, the reroll
    // tap and five more lines; then random boards, merged and placed. The first preparation screen on
    // which a kind can level up leads through the upgrade tutorial's four taps.
    EXPECT_EQ(first["bot"]["tutorial_gestures"], 10 + 4);
    EXPECT_EQ(first["tutorial"]["intro"]["state"], "done");
    EXPECT_EQ(first["tutorial"]["upgrade"]["state"], "done");
    EXPECT_GE(first["bot"]["upgrade_taps"].get<int>(), 1) << "the bot's own upgrades after the tutorial's";
    EXPECT_GE(first["bot"]["merge_drags"].get<int>(), 10);
    EXPECT_GE(first["bot"]["place_drags"].get<int>(), 10);
    // Its units kill enemies, whose coins pay for rerolls; between chapters it presses Play each time.
    EXPECT_GE(first["bot"]["reroll_taps"].get<int>(), 1);
    EXPECT_GE(first["bot"]["play_taps"].get<int>(), 9);
    // Between waves it picks a card, and the intro's second board puts both bonus objects on the grid.
    for (const nlohmann::json& chapter : first["chapters"]) {
        const int waves = chapter["waves_won"].get<int>();
        EXPECT_EQ(chapter["card_picks"].size(), static_cast<std::size_t>(waves > 0 ? waves - 1 : 0));
    }
    EXPECT_GE(first["chapters"][0]["bonuses_placed"].get<int>(), 2);

    // Every chapter ends, won or lost, and is left through its chest (opened and collected through the
    // pointer) or its continue button: never stuck, never held on the preparation screen.
    int wins = 0;
    for (const nlohmann::json& chapter : first["chapters"]) {
        EXPECT_TRUE(chapter["phase"] == "SUCCESS" || chapter["phase"] == "FAILURE") << chapter.dump();
        wins += chapter["phase"] == "SUCCESS" ? 1 : 0;
        int shards = 0;
        for (const auto& [kind, amount] : chapter["shards_earned"].items()) {
            EXPECT_TRUE(chapter["levels"].contains(kind)) << kind;
            EXPECT_EQ(amount.get<int>() % 5, 0);
            shards += amount.get<int>();
        }
        EXPECT_EQ(shards, 5 * chapter["shard_stacks"].get<int>());
        EXPECT_EQ(chapter["levels"].size(), 5u);
    }
    // The first chapter pays its whole reward before anything is bought.
    EXPECT_EQ(first["chapters"][0]["soft_currency"], first["chapters"][0]["soft_reward"]);
    // The first chapters are won in a row; each win moves the saved chapter on by one.
    EXPECT_EQ(first["chapters"][0]["phase"], "SUCCESS");
    EXPECT_EQ(first["chapters"][1]["phase"], "SUCCESS");
    EXPECT_GE(wins, 5);
    EXPECT_EQ(first["saved_chapter"], wins);
    EXPECT_EQ(run(), first);
}

// The chest's open button drawn far below the screen: a won chapter has no way on, and the run stops
// there, stuck on the chest, and exits with 4.
TEST(SimCommand, AChestWithNothingToPressIsReportedStuck) {
    testing_support::TempFolder content;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path layout = content.Path() / "ui" / "ChestOpeningView.json";
    nlohmann::json chest = nlohmann::json::parse(std::ifstream(layout));
    for (nlohmann::json& child : chest["root"]["children"]) {
        if (child["name"] == "OpenContainer") {
            child["children"][0]["rect"]["position"] = {0, -5000};
        }
    }
    std::ofstream(layout) << chest.dump();
    testing_support::TempFolder save;
    const CommandResult result = RunSim("--content " + content.Path().string() + " --save-dir " +
                                        save.Path().string() + " --player bot --chapters 3 --json --seed 1");
    EXPECT_EQ(result.exitCode, 4);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    ASSERT_EQ(summary["chapters"].size(), 1u);
    EXPECT_EQ(summary["chapters"][0]["phase"], "STUCK");
    EXPECT_EQ(summary["chapters"][0]["screen"], "ChestOpeningView");
    EXPECT_EQ(summary["chapters"][0]["outcome"], "SUCCESS");
    // The chapter itself was won and its rewards kept.
    EXPECT_EQ(summary["saved_chapter"], 1);
}

// Nobody plays: a new player's intro waits for a tap that never comes, so every chapter ends unfinished,
// and the next load of the scene starts the intro again from its greeting, since it was never saved as
// done. (A player who finished the intro and then does nothing loses each chapter: that run goes through
// Play, below.)
TEST(SimCommand, NobodyAnswersTheIntroSoEachChapterStartsItAgain) {
    testing_support::TempFolder save;
    const CommandResult result = RunSim(ContentFlag() + " --save-dir " + save.Path().string() +
                                        " --chapters 2 --max-seconds 5 --json");
    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    ASSERT_EQ(summary["chapters"].size(), 2u);
    for (const nlohmann::json& chapter : summary["chapters"]) {
        EXPECT_EQ(chapter["chapter"], 0);
        EXPECT_EQ(chapter["phase"], "unfinished");
        EXPECT_EQ(chapter["waves_won"], 0);
    }
    EXPECT_EQ(summary["saved_chapter"], 0);
    EXPECT_EQ(summary["tutorial"]["intro"]["state"], "playing");
    EXPECT_EQ(summary["tutorial"]["intro"]["phase"], "Intro");
}

TEST(SimCommand, WithoutAPlayerNobodyTouchesTheGame) {
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " --frames 120 --json --seed 2");
    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    EXPECT_EQ(summary["player"], "none");
    EXPECT_FALSE(summary.contains("bot"));
}

/// The report of one chapter played by the headless runner from a fresh save, without the real time.
nlohmann::json PlayFreshChapter(int _Seed, const std::string& _Extra = "") {
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim(ContentFlag() + " --save-dir " + save.Path().string() +
               " --chapters 1 --max-seconds 600 --json --seed " + std::to_string(_Seed) + " " + _Extra);
    EXPECT_EQ(result.exitCode, 0);
    nlohmann::json summary = nlohmann::json::parse(result.output);
    summary.erase("real_seconds");
    return summary;
}

// A new player's first chapter while nobody plays: the intro holds it still until the limit, and
// nothing is paid or saved.
TEST(SimCommand, AFreshChapterNobodyPlaysPaysAndSavesNothing) {
    const nlohmann::json summary = PlayFreshChapter(7);
    ASSERT_EQ(summary["chapters"].size(), 1u);
    const nlohmann::json& chapter = summary["chapters"][0];
    EXPECT_EQ(chapter["chapter"], 0);
    EXPECT_EQ(chapter["phase"], "unfinished");
    EXPECT_EQ(summary["saved_chapter"], 0);
    EXPECT_GT(chapter["wave_count"].get<int>(), 0);
    EXPECT_EQ(chapter["soft_reward"], 0);
    EXPECT_EQ(chapter["shard_stacks"], 0);
    EXPECT_LT(chapter["game_seconds"].get<double>(), 0.1);
}

// Past the intro, nobody plays: the runner presses Play, and the chapter is fought without allies and lost.
TEST(SimCommand, AChapterWithoutAlliesIsFoughtAndLost) {
    const nlohmann::json summary = PlayFreshChapter(7, "--intro-done");
    ASSERT_EQ(summary["chapters"].size(), 1u);
    const nlohmann::json& chapter = summary["chapters"][0];
    EXPECT_EQ(chapter["chapter"], 0);
    EXPECT_EQ(chapter["phase"], "FAILURE");
    EXPECT_EQ(summary["saved_chapter"], 0);
    // Nothing cleared: the loss pays the share of waves won, here none.
    const int won = chapter["waves_won"];
    const int waves = chapter["wave_count"];
    ASSERT_GT(waves, 0);
    const float share = static_cast<float>(won) / static_cast<float>(waves);
    EXPECT_EQ(chapter["soft_reward"], static_cast<int>(std::floor(share * 100.f)));
    EXPECT_EQ(chapter["shard_stacks"], static_cast<int>(std::floor(share * 10.f)) / 5);
}

// Past the intro, nobody plays: every chapter is lost, and the runner presses Play and then the end
// screen's continue through the pointer each time.
TEST(SimCommand, LostChaptersAreContinuedThroughTheEndScreen) {
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim(ContentFlag() + " --save-dir " + save.Path().string() + " --chapters 3 --intro-done --json");
    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json summary = nlohmann::json::parse(result.output);
    ASSERT_EQ(summary["chapters"].size(), 3u);
    for (const nlohmann::json& chapter : summary["chapters"]) {
        EXPECT_EQ(chapter["phase"], "FAILURE");
        EXPECT_FALSE(chapter.contains("screen"));
    }
}

TEST(SimCommand, TheSameSeedGivesTheSameChapter) {
    EXPECT_EQ(PlayFreshChapter(7, "--intro-done"), PlayFreshChapter(7, "--intro-done"));
}

} // namespace

namespace {

TEST(SimCommand, AStateAUnitPlaysMustBeOnItsModel) {
    testing_support::TempFolder content;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path model = content.Path() / "Combat" / "Models" / "Model_Slinger.json";
    nlohmann::json data = nlohmann::json::parse(std::ifstream(model));
    nlohmann::json& states = data["m_Animator"]["states"];
    states.erase(std::remove_if(states.begin(), states.end(),
                                [](const nlohmann::json& _State) { return _State["name"] == "Throw"; }),
                 states.end());
    std::ofstream(model) << data.dump();
    testing_support::TempFolder save;
    const CommandResult result =
        RunSim("--content " + content.Path().string() + " --save-dir " + save.Path().string(), true);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.output.find("Model_Slinger.json: /m_Animator/states: expected a state \"Throw\""),
              std::string::npos)
        << result.output;
}

} // namespace

namespace {

TEST(SimCommand, AReturningPlayerOpensOnThePreparationScreenAndTheBotPressesPlay) {
    testing_support::TempFolder save;
    const std::string flags =
        ContentFlag() + " --save-dir " + save.Path().string() + " --json --seed 3 --intro-done";
    CommandResult waiting = RunSim(flags + " --frames 30");
    ASSERT_EQ(waiting.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(waiting.output)["phase"], "PREPARATION") << "nobody pressed Play";

    const CommandResult played = RunSim(flags + " --chapters 1 --player bot");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const nlohmann::json chapter = nlohmann::json::parse(played.output)["chapters"].at(0);
    EXPECT_NE(chapter["phase"], "unfinished");
    EXPECT_NE(chapter["phase"], "STUCK");
    EXPECT_TRUE(chapter.contains("skill_level"));
    EXPECT_EQ(chapter["deck"].size(), 4u);
}

} // namespace
