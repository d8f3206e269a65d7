// A replay made by the headless runner plays back in the real window to the same chapters and save.
#include "WindowProcess.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

using testing::RunCommand;
using testing::TempFolder;

/// The last JSON object among the lines of a run's output (its log lines come before).
nlohmann::json LastJsonLine(const std::string& _Output) {
    std::istringstream lines(_Output);
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '{') {
            last = nlohmann::json::parse(line);
        }
    }
    return last;
}

engine::PreferenceStore::Values SavedValues(const std::filesystem::path& _Folder) {
    const engine::PreferenceStore store(_Folder / engine::c_PreferenceFileName);
    return store.GetValues();
}

TEST(ReplayWindow, ABotChapterRecordedHeadlessReplaysInTheWindowToTheSameReportAndSave) {
    if (!testing::HasProgram("xvfb-run")) {
        GTEST_SKIP() << "xvfb-run is not installed: no virtual display to open the window on";
    }
    TempFolder folder;
    const std::filesystem::path replay = folder.Root() / "run.json";
    const auto recorded = RunCommand(
        fmt::format("{} --content {} --save-dir {} --seed 11 --player bot --chapters 1 --json --record {}",
                    TIDEWAKE_SIM_PATH, TIDEWAKE_CONTENT_DIR, (folder.Root() / "played").string(),
                    replay.string()),
        folder.Root());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    // Watched from a frame past its end, the window runs every frame at once instead of at the screen's pace.
    nlohmann::json unwatched = nlohmann::json::parse(testing::ReadFile(replay));
    unwatched["watch_from"] = 1000000000;
    std::ofstream(replay, std::ios::trunc) << unwatched.dump();

    const auto replayed =
        RunCommand(testing::UnderVirtualDisplay(fmt::format(
                       "{} --content {} --save-dir {} --json --replay {}", TIDEWAKE_GAME_PATH,
                       TIDEWAKE_CONTENT_DIR, (folder.Root() / "replayed").string(), replay.string())),
                   folder.Root());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const nlohmann::json played = LastJsonLine(recorded.output);
    const nlohmann::json again = LastJsonLine(replayed.output);
    ASSERT_EQ(played["chapters"].size(), 1u);
    EXPECT_EQ(again["chapters"], played["chapters"]);
    EXPECT_EQ(again["frames"], played["frames"]);
    EXPECT_EQ(SavedValues(folder.Root() / "replayed"), SavedValues(folder.Root() / "played"));
}

} // namespace
} // namespace platform
