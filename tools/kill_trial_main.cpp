// tidewake-kill-trial: plays chapters with tidewake-sim and kills it with SIGKILL at random moments,
// then checks the player's data the way the next start would read it: the store opens without damage
// (its integrity and checksum hold), and progress never goes backwards (chapter, skill tree level, unit
// levels), nor do the currencies leave their range. Each worker keeps a data folder of its own and plays
// its trials one after the other on it; the folder's lock must be given back by every killed run.
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/common/ExitCode.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TrialOptions {
    fs::path sim;
    fs::path content = "content";
    int trials = 40;
    int jobs = 1;
    std::uint32_t seed = 1;
    /// The latest kill moment; 0: twice as long as one whole run takes on this machine, timed first.
    int longestRunMs = 0;
    fs::path folder;
};

/// What one worker saw.
struct WorkerResult {
    int trials = 0;
    int killed = 0;
    int finished = 0;
    int highestChapter = 0;
    std::vector<std::string> failures;
};

/// The progress a store holds that may only grow.
struct Progress {
    int chapter = 0;
    int skillTreeLevel = 0;
    std::map<std::string, int> levels;
};

/// Starts tidewake-sim with its output thrown away; the process id, or -1.
pid_t StartSim(const TrialOptions& _Options, const fs::path& _Folder, std::uint32_t _Seed) {
    const std::vector<std::string> arguments = {_Options.sim.string(),
                                                "--content",
                                                _Options.content.string(),
                                                "--save-dir",
                                                _Folder.string(),
                                                "--player",
                                                "bot",
                                                "--chapters",
                                                "3",
                                                "--max-seconds",
                                                "300",
                                                "--seed",
                                                std::to_string(_Seed)};
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

/// Lets the run go on for `_Milliseconds`, then kills it. True when it was killed, false when it ended
/// by itself first; `_ExitCode` is its exit code then.
bool KillAfter(pid_t _Pid, int _Milliseconds, int& _ExitCode) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_Milliseconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(_Pid, &status, WNOHANG) == _Pid) {
            _ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(_Pid, SIGKILL);
    waitpid(_Pid, &status, 0);
    return true;
}

/// Plays one run to its end in a folder of its own and returns twice the time it took in milliseconds
/// (at least 1): kill moments then fall within a run however fast the machine and the build are, while
/// some runs still end, so that the player's progress moves on to later chapters; 0 when the run could
/// not be started or did not end well.
int TimeWholeRun(const TrialOptions& _Options, const fs::path& _Folder) {
    fs::create_directories(_Folder);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartSim(_Options, _Folder, _Options.seed);
    if (pid < 0) {
        return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != platform::c_ExitOk) {
        return 0;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(2 * elapsed.count(), 1, 600000));
}

/// Reads the store as the next start would, without changing it; a failure's description, if any.
std::string CheckStore(const fs::path& _Folder, Progress& _Last) {
    const fs::path file = _Folder / engine::c_PreferenceFileName;
    if (!fs::exists(file)) {
        return _Last.chapter > 0 ? "the store file is gone" : "";
    }
    // Opened as the next start opens it: a journal left by a killed run is rolled back then.
    const engine::PreferenceStore store(file);
    if (store.DamageReport()) {
        return "the store does not open cleanly: " + *store.DamageReport();
    }
    Progress now;
    now.chapter = store.GetInt("Chapter", 0);
    now.skillTreeLevel = store.GetInt("SkillTree__Level", 0);
    for (const char* unit : {"archer", "brute", "spearman", "viking", "wizard"}) {
        now.levels[unit] = store.GetInt(std::string(unit) + "_Level", 0);
    }
    std::string failure;
    if (now.chapter < _Last.chapter) {
        failure = "the chapter went back from " + std::to_string(_Last.chapter) + " to " +
                  std::to_string(now.chapter);
    } else if (now.chapter > _Last.chapter + 3) {
        failure =
            "the chapter jumped from " + std::to_string(_Last.chapter) + " to " + std::to_string(now.chapter);
    } else if (now.skillTreeLevel < _Last.skillTreeLevel) {
        failure = "the skill tree level went back";
    } else if (store.GetInt("SoftCurrency", 0) < 0) {
        failure = "the soft currency is negative";
    }
    for (const auto& [unit, level] : now.levels) {
        if (failure.empty() && level < _Last.levels[unit]) {
            failure = "the level of " + unit + " went back";
        }
    }
    _Last = now;
    return failure;
}

WorkerResult RunWorker(const TrialOptions& _Options, const fs::path& _Folder, int _Trials,
                       std::uint32_t _Seed) {
    WorkerResult result;
    std::mt19937 random(_Seed);
    std::uniform_int_distribution<int> moment(1, _Options.longestRunMs);
    Progress last;
    for (int trial = 0; trial < _Trials; ++trial) {
        const std::uint32_t runSeed = static_cast<std::uint32_t>(random());
        const int killMoment = moment(random);
        int exitCode = 0;
        bool killed = false;
        // Another worker's child may hold a copy of this worker's lock check between its fork and its
        // exec; a run turned away for it is started once more.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const pid_t pid = StartSim(_Options, _Folder, runSeed);
            if (pid < 0) {
                result.failures.push_back("cannot start " + _Options.sim.string());
                return result;
            }
            killed = KillAfter(pid, killMoment, exitCode);
            if (killed || exitCode != platform::c_ExitDataFolderInUse) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ++result.trials;
        (killed ? result.killed : result.finished) += 1;
        std::string failure;
        // A chapter the runner reports stuck is the flow's concern, not the store's.
        if (!killed && exitCode != platform::c_ExitOk && exitCode != platform::c_ExitStuck) {
            failure = "a run that was not killed exited with " + std::to_string(exitCode);
        }
        if (failure.empty()) {
            failure = CheckStore(_Folder, last);
        }
        if (failure.empty() && !engine::DataFolderLock(_Folder).IsHeld()) {
            failure = "the data folder stayed locked after the run";
        }
        if (!failure.empty()) {
            result.failures.push_back("trial " + std::to_string(trial) + " in " + _Folder.string() + ": " +
                                      failure);
        }
        result.highestChapter = std::max(result.highestChapter, last.chapter);
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    TrialOptions options;
    CLI::App app{"Tidewake kill trials: kills tidewake-sim at random moments and checks the player's data"};
    app.add_option("--sim", options.sim, "The tidewake-sim program")->required()->check(CLI::ExistingFile);
    app.add_option("--content", options.content, "The content folder")->check(CLI::ExistingDirectory);
    app.add_option("--trials", options.trials, "Trials in all")->check(CLI::Range(1, 1000000));
    app.add_option("--jobs", options.jobs, "Workers side by side, each on a data folder of its own")
        ->check(CLI::Range(1, 64));
    app.add_option("--seed", options.seed, "Seed of the kill moments and of the runs");
    app.add_option("--longest-run-ms", options.longestRunMs,
                   "The latest kill moment, in milliseconds (default: twice a whole run, timed first)")
        ->check(CLI::Range(1, 600000));
    app.add_option("--folder", options.folder,
                   "Where the workers' data folders go (default: a fresh temporary one)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& _Error) {
        return app.exit(_Error);
    }
    if (options.folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tidewake-kill-trial-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "tidewake-kill-trial: cannot create a temporary folder\n";
            return platform::c_ExitFailure;
        }
        options.folder = pattern;
    }
    if (options.longestRunMs == 0) {
        options.longestRunMs = TimeWholeRun(options, options.folder / "timing");
        if (options.longestRunMs == 0) {
            std::cerr << "tidewake-kill-trial: a whole run of " << options.sim.string()
                      << " to time the kill moments did not end well\n";
            return platform::c_ExitFailure;
        }
    }
    std::vector<std::future<WorkerResult>> workers;
    for (int job = 0; job < options.jobs; ++job) {
        const int trials = options.trials / options.jobs + (job < options.trials % options.jobs ? 1 : 0);
        workers.push_back(std::async(std::launch::async, RunWorker, std::cref(options),
                                     options.folder / ("worker" + std::to_string(job)), trials,
                                     options.seed * 7919u + static_cast<std::uint32_t>(job)));
    }
    WorkerResult total;
    for (std::future<WorkerResult>& worker : workers) {
        const WorkerResult result = worker.get();
        total.trials += result.trials;
        total.killed += result.killed;
        total.finished += result.finished;
        total.highestChapter = std::max(total.highestChapter, result.highestChapter);
        total.failures.insert(total.failures.end(), result.failures.begin(), result.failures.end());
    }
    for (const std::string& failure : total.failures) {
        std::cerr << "FAILED " << failure << '\n';
    }
    std::cout << "{\"trials\": " << total.trials << ", \"killed\": " << total.killed
              << ", \"finished\": " << total.finished << ", \"highest_chapter\": " << total.highestChapter
              << ", \"longest_run_ms\": " << options.longestRunMs
              << ", \"failures\": " << total.failures.size() << ", \"folder\": \"" << options.folder.string()
              << "\"}" << std::endl;
    return total.failures.empty() ? platform::c_ExitOk : platform::c_ExitFailure;
}
