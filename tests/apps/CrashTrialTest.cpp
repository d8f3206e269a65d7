// Kills the headless runner at every flush of the player's data, at its start and right after it, and
// checks that what the store keeps always hangs together: the chapter reached, the soft currency and the
// chests' shards are those of one and the same moment of the uninterrupted run.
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

SimRun RunThreeChapters(const std::filesystem::path& _Folder, const std::string& _Extra) {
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
        for (const auto& [kind, amount] : chapter["shards_earned"].items()) {
            progress.shards[kind] += amount.get<int>();
        }
        moments.push_back(progress);
    }
    return moments;
}

TEST(CrashTrial, EveryFlushKeepsTheChapterItsCurrencyAndItsShardsTogether) {
    testing_support::TempFolder whole;
    const SimRun uninterrupted = RunThreeChapters(whole.Path(), "");
    ASSERT_FALSE(uninterrupted.killed);
    const nlohmann::json summary = nlohmann::json::parse(uninterrupted.output);
    const std::vector<Progress> moments = Moments(summary);
    ASSERT_EQ(moments.size(), 4u);
    ASSERT_EQ(ReadProgress(whole.Path()), moments.back()) << Describe(ReadProgress(whole.Path()));
    // Every chapter paid something, so each moment differs from the one before.
    for (std::size_t index = 1; index < moments.size(); ++index) {
        ASSERT_NE(moments[index], moments[index - 1]);
    }

    std::size_t reached = 0;
    int trials = 0;
    for (int flush = 1;; ++flush) {
        bool finished = false;
        for (const bool after : {false, true}) {
            testing_support::TempFolder folder;
            const SimRun run =
                RunThreeChapters(folder.Path(), "--kill-at-flush " + std::to_string(flush) +
                                                    (after ? " --kill-after-flush" : ""));
            if (!run.killed) {
                finished = true;
                break;
            }
            ++trials;
            const Progress kept = ReadProgress(folder.Path());
            const auto moment = std::find(moments.begin(), moments.end(), kept);
            ASSERT_NE(moment, moments.end()) << "killed " << (after ? "after" : "at") << " flush " << flush
                                             << ", the store holds " << Describe(kept);
            // Later kills never keep less.
            const std::size_t index = static_cast<std::size_t>(moment - moments.begin());
            EXPECT_GE(index, reached) << "flush " << flush;
            reached = std::max(reached, index);
        }
        if (finished) {
            break;
        }
        ASSERT_LT(flush, 40) << "the run never ends without a kill";
    }
    // The start units' flush and one flush per chapter, each killed at its start and after it.
    EXPECT_GE(trials, 8);
    EXPECT_EQ(reached, moments.size() - 1);
}

} // namespace
