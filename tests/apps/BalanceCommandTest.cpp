// The balance run and the replays of the headless runner, run as a designer's script would.
#include "support/GameFixture.h"
#include "support/SimProcess.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using testing_support::CommandResult;
using testing_support::ContentFlag;
using testing_support::RunSim;
using testing_support::TempFolder;

// Gives the file's lines without their newlines. A file that can't be opened gives an empty vector
// rather than an error, so the tests that index the result or rely on its size assert on it first.
std::vector<std::string> Lines(const std::filesystem::path& _File) {
    std::ifstream in(_File);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sorting takes the order of the lines out of the comparison, so runs on different thread counts
// can be compared. A lost or repeated line still shows, since vectors are equal only with the same
// length and elements.
std::vector<std::string> SortedLines(const std::filesystem::path& _File) {
    std::vector<std::string> lines = Lines(_File);
    std::sort(lines.begin(), lines.end());
    return lines;
}

/// A copy of the content whose enemies cannot be killed, so the bot loses every chapter.
void WriteDeadlyContent(const std::filesystem::path& _Folder) {
    // The recursive option is needed to bring the subfolders along. All edits below go to this
    // copy, so the content the other tests run on stays as it is.
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, _Folder, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(_Folder / "EnemyUnits")) {
        // The temporary stream is closed at the end of this statement, before the same path is
        // truncated for writing below.
        nlohmann::json data = nlohmann::json::parse(std::ifstream(entry.path()));
        // Taken by reference, so the assignments change the document that is written back. Stats
        // with other keys keep their values.
        for (nlohmann::json& stat : data["m_Stats"]) {
            if (stat["m_Key"] == "TotalLife") {
                stat["m_Value"] = 1000000; // the raft cannot win
            }
            if (stat["m_Key"] == "Damage") {
                stat["m_Value"] = 100000; // nor outlast them on its heal bonus
            }
        }
        std::ofstream(entry.path(), std::ios::trunc) << data.dump(4);
    }
    // A spearman's burn ticks take a share of the victim's whole life, however large: no burns.
    const std::filesystem::path spearman = _Folder / "AllyUnits" / "spearman.json";
    nlohmann::json data = nlohmann::json::parse(std::ifstream(spearman));
    // The number sits under m_BaseValue here, not m_Value as in the enemy files. Assigning to a
    // key that isn't there would add it without any error and leave the burn as it was.
    for (nlohmann::json& stat : data["m_Stats"]) {
        if (stat["m_Key"] == "BurnDamage") {
            stat["m_BaseValue"] = 0;
        }
    }
    std::ofstream(spearman, std::ios::trunc) << data.dump(4);
}

// Returns the values by value, so they outlive the store opened here. Tests take them before and
// after a run to compare whole saves.
engine::PreferenceStore::Values SavedValues(const std::filesystem::path& _Folder) {
    const engine::PreferenceStore store(_Folder / engine::c_PreferenceFileName);
    return store.GetValues();
}

// Builds the arguments of a balance run with the journey fixed at two chapters. Tests that need
// another length write their own command line. _More goes last, for flags that only one test
// needs.
std::string Balance(const std::string& _Content, const std::string& _Seeds, int _Threads,
                    const std::filesystem::path& _Out, const std::string& _More = {}) {
    return _Content + " --balance --seeds " + _Seeds + " --chapters 2 --threads " + std::to_string(_Threads) +
           " --out " + _Out.string() + " " + _More;
}

TEST(BalanceCommand, TwoThreadsGiveTheLinesOfOneAndASeedGivesTheSameLinesTwice) {
    TempFolder folder;
    const std::filesystem::path one = folder.Path() / "one.jsonl";
    const std::filesystem::path two = folder.Path() / "two.jsonl";
    const std::filesystem::path again = folder.Path() / "again.jsonl";
    // The three runs write to separate files, so none can pass by reading another's lines. The
    // first against the second tests the thread count; the second against the third tests
    // repeating the same settings.
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "3..6", 1, one)).exitCode, 0);
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "3..6", 2, two)).exitCode, 0);
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "3..6", 2, again)).exitCode, 0);

    const std::vector<std::string> lines = SortedLines(one);
    EXPECT_EQ(SortedLines(two), lines);
    EXPECT_EQ(SortedLines(again), lines);
    // Holds one entry per line, so a seed with several chapters appears several times. The check
    // below only asks that each seed is there.
    std::vector<std::uint32_t> seeds;
    for (const std::string& text : lines) {
        const nlohmann::json line = nlohmann::json::parse(text);
        seeds.push_back(line["seed"].get<std::uint32_t>());
        for (const char* field : {"chapter", "phase", "waves_won", "wave_count", "soft_reward",
                                  "game_seconds", "frames", "card_picks"}) {
            EXPECT_TRUE(line.contains(field)) << field << " in " << text;
        }
    }
    // Both ends of a range count: 3..6 means the seeds 3, 4, 5 and 6.
    for (std::uint32_t seed = 3; seed <= 6; ++seed) {
        EXPECT_NE(std::find(seeds.begin(), seeds.end(), seed), seeds.end()) << "seed " << seed;
    }
    // A seed's lines are the same whichever seeds run beside it.
    const std::filesystem::path alone = folder.Path() / "alone.jsonl";
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "5..5", 1, alone)).exitCode, 0);
    // Lines are compared as text, not as parsed values, so even the order of the fields and the
    // way numbers are written must match.
    for (const std::string& text : Lines(alone)) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), text), lines.end()) << text;
    }
}

TEST(BalanceCommand, AJourneyWhoseRaftIsLeftAloneAgainstItsLastEnemyStillEndsEveryChapter) {
    // In seed 9's eighth chapter every ally falls in the first wave and the heal bonus on the grid heals
    // the raft as fast as the last raider hits it; with nothing on the board and too few coins, only
    // putting a fallen unit's object back on the grid lets the chapter end.
    TempFolder folder;
    const std::filesystem::path out = folder.Path() / "lines.jsonl";
    ASSERT_EQ(RunSim(ContentFlag() + " --balance --seeds 9..9 --chapters 8 --threads 1 --out " + out.string())
                  .exitCode,
              0);
    const std::vector<std::string> lines = Lines(out);
    // Guards the loop below, which would pass without checking anything if the file were empty.
    ASSERT_GE(lines.size(), 8u);
    for (const std::string& text : lines) {
        // Winning or losing are both fine here. What counts is that each chapter reached one of
        // the two results instead of stopping midway.
        const std::string phase = nlohmann::json::parse(text)["phase"];
        EXPECT_TRUE(phase == "SUCCESS" || phase == "FAILURE") << text;
    }
}

TEST(BalanceCommand, AJourneyStartsFromACopyOfAGivenSaveAndNeverWritesIt) {
    TempFolder folder;
    const std::filesystem::path save = folder.Path() / "save";
    // Plays one chapter into the save first, so that a journey started from it can be told apart
    // from a fresh one.
    ASSERT_EQ(RunSim(ContentFlag() + " --save-dir " + save.string() + " --player bot --chapters 1").exitCode,
              0);
    const engine::PreferenceStore::Values before = SavedValues(save);
    // Without this, two empty saves would compare equal at the end and the test would prove
    // nothing.
    ASSERT_FALSE(before.empty());
    const std::filesystem::path fresh = folder.Path() / "fresh.jsonl";
    const std::filesystem::path copied = folder.Path() / "copied.jsonl";
    // Both journeys use seed 1 and one thread, so the given save is the only difference between
    // them.
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "1..1", 1, fresh)).exitCode, 0);
    ASSERT_EQ(RunSim(Balance(ContentFlag(), "1..1", 1, copied, "--from-save " + save.string())).exitCode, 0);
    ASSERT_FALSE(Lines(fresh).empty());
    ASSERT_FALSE(Lines(copied).empty());
    // The first line tells where the journey began: a fresh player starts at chapter 0, while the
    // copied save has chapter 0 behind it and starts at chapter 1.
    EXPECT_EQ(nlohmann::json::parse(Lines(fresh)[0])["chapter"], 0);
    EXPECT_EQ(nlohmann::json::parse(Lines(copied)[0])["chapter"], 1);
    EXPECT_EQ(SavedValues(save), before);
    // Comparing the store's values would not notice a stray file, so the save's folder is checked
    // for this one separately.
    EXPECT_FALSE(std::filesystem::exists(save / "analytics.jsonl.new"));
}

TEST(BalanceCommand, BadBalanceFlagsExitWithTwoNamingTheFlag) {
    TempFolder folder;
    // Begins with a space so that it can be appended to any case. The case about --out itself
    // leaves it off.
    const std::string out = " --out " + (folder.Path() / "x.jsonl").string();
    struct Case {
        std::string arguments;
        const char* named;
    };
    // Each case has a single thing wrong, so the flag named in the message can only come from
    // that. 5..2 runs backwards, 4294967296 is one more than a 32-bit unsigned number holds, 1-2
    // has the wrong separator, and the folder given to --from-save holds no save.
    const std::vector<Case> cases = {
        {"--balance --chapters 1" + out, "--seeds"},
        {"--balance --seeds 5..2 --chapters 1" + out, "--seeds"},
        {"--balance --seeds 1..4294967296 --chapters 1" + out, "--seeds"},
        {"--balance --seeds 1-2 --chapters 1" + out, "--seeds"},
        {"--balance --seeds 1..2 --chapters 1", "--out"},
        {"--balance --seeds 1..2" + out, "--chapters"},
        {"--balance --seeds 1..2 --chapters 1 --threads 0" + out, "--threads"},
        {"--balance --seeds 1..2 --chapters 1 --threads 257" + out, "--threads"},
        {"--seeds 1..2 --chapters 1" + out, "--balance"},
        {"--balance --seeds 1..2 --chapters 1 --from-save " + folder.Path().string() + out, "--from-save"},
    };
    for (const Case& c : cases) {
        const CommandResult result = RunSim(ContentFlag() + " " + c.arguments, true);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_NE(result.output.find(c.named), std::string::npos) << c.arguments << ": " << result.output;
    }
}

TEST(Replay, ARecordedBotChapterReplaysToTheSameReportAndSave) {
    TempFolder folder;
    const std::filesystem::path replay = folder.Path() / "run.json";
    const CommandResult recorded =
        RunSim(ContentFlag() + " --save-dir " + (folder.Path() / "played").string() +
               " --seed 9 --player bot --chapters 1 --json --record " + replay.string());
    ASSERT_EQ(recorded.exitCode, 0);
    // The seed, the player and the number of chapters aren't passed again, so they have to come
    // from the recording. The save folder is a new one, because a replay refuses a folder that
    // already holds a save.
    const CommandResult replayed =
        RunSim(ContentFlag() + " --save-dir " + (folder.Path() / "replayed").string() + " --json --replay " +
               replay.string());
    ASSERT_EQ(replayed.exitCode, 0);
    const nlohmann::json played = nlohmann::json::parse(recorded.output);
    const nlohmann::json again = nlohmann::json::parse(replayed.output);
    ASSERT_EQ(played["chapters"].size(), 1u);
    // Makes sure the recorded chapter had some play in it, so that equal reports mean something.
    EXPECT_GT(played["chapters"][0]["waves_won"].get<int>(), 0);
    // The reports are compared field by field because they can't be equal as a whole: the replay
    // gives its player as "replay".
    EXPECT_EQ(again["chapters"], played["chapters"]);
    EXPECT_EQ(again["frames"], played["frames"]);
    EXPECT_EQ(again["saved_chapter"], played["saved_chapter"]);
    EXPECT_EQ(again["player"], "replay");
    EXPECT_EQ(SavedValues(folder.Path() / "replayed"), SavedValues(folder.Path() / "played"));

    // A replay never writes over a player's save.
    const CommandResult over = RunSim(ContentFlag() + " --save-dir " + (folder.Path() / "played").string() +
                                          " --replay " + replay.string(),
                                      true);
    // The same exit code as for a bad flag.
    EXPECT_EQ(over.exitCode, 2);
    EXPECT_NE(over.output.find("already holds a save"), std::string::npos) << over.output;
}

TEST(Replay, AReplayWithOtherContentOrAnotherVersionIsRefused) {
    TempFolder folder;
    const std::filesystem::path replay = folder.Path() / "run.json";
    // 200 frames are enough, as the recording is only needed to be refused; no chapter has to end.
    ASSERT_EQ(RunSim(ContentFlag() + " --save-dir " + (folder.Path() / "save").string() +
                     " --seed 2 --player bot --frames 200 --record " + replay.string())
                  .exitCode,
              0);
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // A newline at the end leaves the JSON's meaning unchanged, so the refusal shows that the
    // content is compared by what the files hold byte for byte, not by the parsed values.
    std::ofstream(content / "EnemyUnits" / "raider.json", std::ios::app) << "\n";
    const CommandResult changed =
        RunSim("--content " + content.string() + " --replay " + replay.string(), true);
    EXPECT_EQ(changed.exitCode, 2);
    EXPECT_NE(changed.output.find("other content"), std::string::npos) << changed.output;

    // The whole file is read before the same path is overwritten below.
    nlohmann::json older = nlohmann::json::parse(std::ifstream(replay));
    older["version"] = "0.0.1";
    std::ofstream(replay, std::ios::trunc) << older.dump();
    // Runs with the unchanged content again, so that the version is all that differs.
    const CommandResult version = RunSim(ContentFlag() + " --replay " + replay.string(), true);
    EXPECT_EQ(version.exitCode, 2);
    EXPECT_NE(version.output.find("version 0.0.1"), std::string::npos) << version.output;
}

TEST(Replay, ADamagedReplayIsRefusedNamingTheField) {
    TempFolder folder;
    const std::filesystem::path replay = folder.Path() / "run.json";
    ASSERT_EQ(RunSim(ContentFlag() + " --save-dir " + (folder.Path() / "save").string() +
                     " --seed 2 --player bot --frames 300 --record " + replay.string())
                  .exitCode,
              0);
    const nlohmann::json good = nlohmann::json::parse(std::ifstream(replay));
    // The cases below alter events 0 and 1, so the recording must hold both.
    ASSERT_GE(good["events"].size(), 2u);
    // The text the message must contain, the place in the replay to change, and the value to put
    // there.
    struct Case {
        const char* field;
        nlohmann::json::json_pointer at;
        nlohmann::json value;
    };
    // Covers values out of range, of the wrong type and of the wrong shape. For the seed, -1 and
    // 4294967296 lie just outside what 32 unsigned bits hold, which is 0 to 4294967295. Messages
    // name a list's element by its index, as in events[1][0].
    const std::vector<Case> cases = {
        {"\"seed\"", nlohmann::json::json_pointer("/seed"), -1},
        {"\"seed\"", nlohmann::json::json_pointer("/seed"), 4294967296ll},
        {"\"frames\"", nlohmann::json::json_pointer("/frames"), "many"},
        {"\"max_seconds\"", nlohmann::json::json_pointer("/max_seconds"), 0},
        {"events[1][0]", nlohmann::json::json_pointer("/events/1/0"), -5},
        {"events[0]", nlohmann::json::json_pointer("/events/0"), nlohmann::json::array({1, 2})},
        {"\"screen\"", nlohmann::json::json_pointer("/screen"), 540},
        {"screen[0]", nlohmann::json::json_pointer("/screen/0"), 0},
        {"\"format\"", nlohmann::json::json_pointer("/format"), 2},
    };
    for (const Case& c : cases) {
        // Starts from the good replay each time, so the damage of one case never carries over to
        // the next.
        nlohmann::json damaged = good;
        damaged[c.at] = c.value;
        std::ofstream(replay, std::ios::trunc) << damaged.dump();
        const CommandResult result = RunSim(ContentFlag() + " --replay " + replay.string(), true);
        EXPECT_EQ(result.exitCode, 2) << c.field;
        EXPECT_NE(result.output.find(c.field), std::string::npos) << c.field << ": " << result.output;
    }
    // A field that is absent is a separate case from one with a wrong value, and has its own
    // message.
    nlohmann::json missing = good;
    missing.erase("content_hash");
    std::ofstream(replay, std::ios::trunc) << missing.dump();
    EXPECT_NE(RunSim(ContentFlag() + " --replay " + replay.string(), true)
                  .output.find("\"content_hash\" is missing"),
              std::string::npos);
}

TEST(Replay, ABalanceRunKeepsTheReplaysOfLostChaptersAndTheyReplayTheLoss) {
    TempFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    WriteDeadlyContent(content);
    const std::filesystem::path replays = folder.Path() / "replays";
    const std::filesystem::path out = folder.Path() / "lines.jsonl";
    ASSERT_EQ(
        RunSim(Balance("--content " + content.string(), "4..5", 2, out, "--keep-replays " + replays.string()))
            .exitCode,
        0);
    const std::vector<std::string> lines = Lines(out);
    // Two seeds with two chapters each give four lines.
    ASSERT_EQ(lines.size(), 4u);
    for (const std::string& text : lines) {
        const nlohmann::json line = nlohmann::json::parse(text);
        // The fatal form matters: a replay file is looked for next, and this test only expects one
        // for a lost chapter.
        ASSERT_EQ(line["phase"], "FAILURE") << text;
        // The name is built from the line's own fields: seed 4 and game 1 give seed-4-game-1.json.
        const std::filesystem::path file =
            replays / ("seed-" + std::to_string(line["seed"].get<int>()) + "-game-" +
                       std::to_string(line["game"].get<int>()) + ".json");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
    }
    // The seed's second loss replays the journey up to it, watched from its start.
    const std::filesystem::path second = replays / "seed-4-game-1.json";
    const nlohmann::json replay = nlohmann::json::parse(std::ifstream(second));
    // More than 0, because the first loss comes before the part worth watching.
    EXPECT_GT(replay["watch_from"].get<long long>(), 0);
    const CommandResult replayed =
        RunSim("--content " + content.string() + " --json --replay " + second.string());
    ASSERT_EQ(replayed.exitCode, 0);
    const nlohmann::json chapters = nlohmann::json::parse(replayed.output)["chapters"];
    // Games 0 and 1 both appear in the report, since the replay plays the journey from its
    // beginning.
    ASSERT_EQ(chapters.size(), 2u);
    // The report's chapter lacks the seed and the game that a balance line carries. Once they are
    // added the two texts can match exactly, because nlohmann::json keeps an object's keys sorted
    // whatever the order they were added in.
    nlohmann::json last = chapters.back();
    last["seed"] = 4;
    last["game"] = 1;
    EXPECT_NE(std::find(lines.begin(), lines.end(), last.dump()), lines.end()) << last.dump();
}

} // namespace
