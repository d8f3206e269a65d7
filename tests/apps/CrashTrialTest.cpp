// Kills the headless runner at every flush of the player's data, at its start and right after it, and
// checks that what the store keeps always hangs together: a kill as a flush begins keeps all of the flush
// before, and the chapter reached, the soft currency and the chests' shards move on together.
#include "engine/prefs/PreferenceStore.h"
#include "support/GameFixture.h"

#include <array>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace {

constexpr const char* c_Kinds[] = {"archer", "brute", "spearman", "viking", "wizard"};

/// What the store holds of the progress.
struct Progress {
    int chapter = 0;
    int softCurrency = 0;
    std::map<std::string, int> shards;

    bool operator==(const Progress&) const = default;
};

std::string Describe(const Progress& _Progress) {
    std::string text = "chapter " + std::to_string(_Progress.chapter) + ", soft " +
                       std::to_string(_Progress.softCurrency) + ", shards";
    for (const auto& [kind, count] : _Progress.shards) {
        text += " " + kind + "=" + std::to_string(count);
    }
    return text;
}

Progress ReadProgress(const std::filesystem::path& _Folder) {
    engine::PreferenceStore store(_Folder / "preferences.sqlite3");
    Progress progress{store.GetInt("Chapter", 0), store.GetInt("SoftCurrency", 0), {}};
    for (const char* kind : c_Kinds) {
        progress.shards[kind] = store.GetInt(std::string(kind) + "_ShardCount", 0);
    }
    return progress;
}

struct SimRun {
    bool killed = false;
    std::string output;
};

SimRun RunTheChapters(const std::filesystem::path& _Folder, const std::string& _Extra) {
    const std::string command = std::string(TIDEWAKE_SIM_PATH) + " --content " + TIDEWAKE_CONTENT_DIR +
                                " --save-dir " + _Folder.string() +
                                " --chapters 3 --player bot --seed 1 --json " + _Extra + " 2>/dev/null";
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    for (size_t read = 0; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    // The shell reports a child killed by a signal as 128 + the signal.
    run.killed = WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
    return run;
}

/// The progress the store holds after each chapter of the uninterrupted run, from the fresh start on.
std::vector<Progress> Moments(const nlohmann::json& _Summary) {
    std::vector<Progress> moments;
    Progress progress;
    for (const char* kind : c_Kinds) {
        progress.shards[kind] = 0;
    }
    moments.push_back(progress);
    for (const nlohmann::json& chapter : _Summary["chapters"]) {
        if (chapter["phase"] == "SUCCESS") {
            progress.chapter = chapter["chapter"].get<int>() + 1;
        }
        progress.softCurrency = chapter["soft_currency"];
        for (const auto& [kind, held] : chapter["shards"].items()) {
            progress.shards[kind] = held.get<int>();
        }
        moments.push_back(progress);
    }
    return moments;
}

TEST(CrashTrial, EveryFlushKeepsTheChapterItsCurrencyAndItsShardsTogether) {
    testing_support::TempFolder whole;
    const SimRun uninterrupted = RunTheChapters(whole.Path(), "");
    ASSERT_FALSE(uninterrupted.killed);
    const nlohmann::json summary = nlohmann::json::parse(uninterrupted.output);
    const std::vector<Progress> moments = Moments(summary);
    // The start and three chapters: a new player's intro and its won fight, then two more through Play.
    ASSERT_EQ(moments.size(), 4u);
    // Every chapter paid something, so each moment differs from the one before.
    for (std::size_t index = 1; index < moments.size(); ++index) {
        ASSERT_NE(moments[index], moments[index - 1]);
    }

    // The store as each flush of the run leaves it (killed right after the flush), from the fresh start.
    // Between chapters the bot spends soft currency and shards on the preparation screen, which commits
    // states of its own; a chapter's pay, though, moves the chapter on in the same flush as its currency
    // and its shards, so every state that reaches a new chapter is that chapter's moment.
    std::vector<Progress> committed = {moments.front()};
    int trials = 0;
    for (int flush = 1;; ++flush) {
        ASSERT_LT(flush, 60) << "the run never ends without a kill";
        testing_support::TempFolder before;
        const SimRun atStart = RunTheChapters(before.Path(), "--kill-at-flush " + std::to_string(flush));
        if (!atStart.killed) {
            break;
        }
        ++trials;
        // Killed as the flush begins: nothing of it is kept, everything before it is.
        const Progress keptBefore = ReadProgress(before.Path());
        EXPECT_EQ(keptBefore, committed.back())
            << "killed at flush " << flush << ", the store holds " << Describe(keptBefore);

        testing_support::TempFolder after;
        const SimRun atEnd =
            RunTheChapters(after.Path(), "--kill-at-flush " + std::to_string(flush) + " --kill-after-flush");
        ASSERT_TRUE(atEnd.killed) << "flush " << flush;
        ++trials;
        const Progress kept = ReadProgress(after.Path());
        EXPECT_GE(kept.chapter, committed.back().chapter) << "progress went back at flush " << flush;
        if (kept.chapter != committed.back().chapter) {
            EXPECT_NE(std::find(moments.begin(), moments.end(), kept), moments.end())
                << "killed after flush " << flush << ", the store holds " << Describe(kept);
        }
        committed.push_back(kept);
    }
    EXPECT_GE(trials, 8);
    // Every chapter's moment was committed, and the last state is the uninterrupted run's.
    for (const Progress& moment : moments) {
        EXPECT_NE(std::find(committed.begin(), committed.end(), moment), committed.end()) << Describe(moment);
    }
    EXPECT_EQ(ReadProgress(whole.Path()), committed.back()) << Describe(ReadProgress(whole.Path()));
}

} // namespace
