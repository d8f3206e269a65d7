/*
 * Plays a range of seeds on several threads and writes the chapter results as JSON lines to one
 * output file. RunBalance first checks the start save, the content, the replay folder and the
 * output file, then starts threads that run Work, which draws seeds from a shared counter and
 * hands them to PlaySeed. A journey has its own engine, bot and chapter runner, and reports back
 * through the atomics and the mutex of BalanceShared. The first failure raises a flag that the
 * loops poll, and its message is printed once the threads are joined.
 */
#include "platform/common/BalanceRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "platform/common/ExitCode.h"
#include "platform/common/ReplayRecorder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

/// What the threads of one balance run share.
struct BalanceShared {
    BalanceShared(const RunOptions& _Options, const ExtraSetup& _ExtraSetup,
                  engine::PreferenceStore::Values _StartSave)
        : options(_Options), extraSetup(_ExtraSetup), startSave(std::move(_StartSave)) {}

    // Both references point at RunBalance's arguments, which outlive the threads because
    // RunBalance joins them before it returns.
    const RunOptions& options;
    const ExtraSetup& extraSetup;
    /// The save every journey starts from.
    engine::PreferenceStore::Values startSave;
    // An index into the range, not a seed. It is 64 bits wide because a full 32-bit range holds
    // 4294967296 seeds, one more than 32 bits can count.
    std::atomic<std::uint64_t> nextSeed{0};
    /// Chapters done for the progress bar (a stuck journey's chapters left count as done) and played.
    std::atomic<std::uint64_t> chaptersDone{0};
    std::atomic<std::uint64_t> chaptersPlayed{0};
    std::atomic<int> lostChapters{0};
    std::atomic<int> stuckSeeds{0};
    // Guards out and problem; the counters are atomic and need no lock.
    std::mutex outMutex;
    std::ofstream out;
    /// The first problem met (a replay or line that could not be written); the run stops at it.
    std::string problem;
    std::atomic<bool> failed{false};

    // Keeps only the first message, since exchange returns true for later callers. It takes
    // outMutex, so a caller must not already hold it.
    void Fail(const std::string& _Problem) {
        const std::lock_guard lock(outMutex);
        if (!failed.exchange(true)) {
            problem = _Problem;
        }
    }
};

RunOptions SeedOptions(const RunOptions& _Options, std::uint32_t _Seed) {
    RunOptions run = _Options;
    run.seed = _Seed;
    // Journeys run side by side, so the copy drops what would tie them to common files: the save
    // folder and the record and replay files.
    run.saveDir = engine::PreferenceStore::c_InMemoryFile;
    run.player = "bot";
    run.recordFile.clear();
    run.replayFile.clear();
    return run;
}

/// The file of the replay of a seed's _Game-th chapter played (from 0).
std::string ReplayName(std::uint32_t _Seed, int _Game) {
    return fmt::format("seed-{}-game-{}.json", _Seed, _Game);
}

/// Writes the replay of a lost chapter: the journey up to its end, watched from its start.
void KeepReplay(BalanceShared& _Shared, const ReplayRecorder& _Recorder, int _Chapters,
                long long _ChapterStart) {
    // _Chapters counts the chapters reported so far, the lost one included. The third report
    // therefore gives game-2, the same number as the "game" field of its line.
    const std::filesystem::path file =
        _Shared.options.balance.keepReplays / ReplayName(_Recorder.GetReplay().seed, _Chapters - 1);
    // Frames count from 0. If the previous chapter ended at 500 recorded frames and this one at
    // 900, the replay runs to frame 899 and is watched from frame 500.
    const Replay replay = _Recorder.GetChapters(_Chapters, _Recorder.GetFrameCount() - 1, _ChapterStart);
    if (const std::optional<std::string> problem = WriteReplay(file, replay)) {
        _Shared.Fail("--keep-replays: " + *problem);
    }
}

/// Plays one seed's journey on this thread's own engine and writes its lines.
void PlaySeed(BalanceShared& _Shared, std::uint32_t _Seed) {
    const RunOptions run = SeedOptions(_Shared.options, _Seed);
    engine::Engine engine;
    engine::EngineContext& context = engine.Context();
    std::ostringstream errors;
    if (SetUpEngine(context, run, errors, _Shared.extraSetup)) {
        _Shared.Fail(errors.str());
        return;
    }
    // The save goes in before the scene loads, so what the scene reads while loading is already
    // the journey's start save.
    context.GetPreferences()->ReplaceAll(_Shared.startSave);
    std::optional<ReplayRecorder> recorder;
    if (!run.balance.keepReplays.empty()) {
        recorder.emplace(context, run);
    }
    context.LoadSceneNow(run.scene);
    BotPlayer bot;
    // The callback holds references to bot and context, so both must be declared before the runner
    // and outlive it.
    ChapterRunner chapters(context, run.chapters, run.maxSeconds,
                           [&bot, &context] { bot.BeforeFrame(context); });
    std::size_t reported = 0;
    long long chapterStart = 0;
    while (!chapters.IsDone() && !_Shared.failed) {
        chapters.BeforeFrame();
        engine.StepFrames(1);
        chapters.AfterFrame();
        // Recording comes before the report check, so the frame that ended a chapter is part of
        // the replay kept for it.
        if (recorder) {
            recorder->AfterFrame(context.input, context.screen);
        }
        if (chapters.GetReports().size() > reported) {
            reported = chapters.GetReports().size();
            const ChapterReport& report = chapters.GetReports().back();
            if (recorder && report.phase == "FAILURE") {
                KeepReplay(_Shared, *recorder, static_cast<int>(reported), chapterStart);
            }
            // The next chapter starts at the frame about to be recorded, whose index equals the
            // current count.
            chapterStart = recorder ? recorder->GetFrameCount() : 0;
            ++_Shared.chaptersDone;
        }
    }
    engine.Quit();
    std::string lines;
    // Also reached when another thread's failure cut the loop short; the chapters finished by then
    // are still counted and written.
    _Shared.chaptersPlayed += chapters.GetReports().size();
    int game = 0;
    for (const ChapterReport& report : chapters.GetReports()) {
        nlohmann::json line = report.ToJson();
        line["seed"] = _Seed;
        line["game"] = game++;
        lines += line.dump() + '\n';
        _Shared.lostChapters += report.phase == "FAILURE" ? 1 : 0;
    }
    // With 10 chapters asked and 3 reported, 7 are added here. Without them the bar loop in
    // RunBalance would wait for a total that is not reached.
    if (chapters.IsStuck()) {
        ++_Shared.stuckSeeds;
        // A stuck journey plays no more chapters; the bar counts them as done.
        _Shared.chaptersDone += static_cast<std::uint64_t>(run.chapters) - chapters.GetReports().size();
    }
    // The lines were gathered in a string first, so one short lock keeps a seed's lines together.
    // The flush makes a write error show in the stream state tested next.
    const std::lock_guard lock(_Shared.outMutex);
    _Shared.out << lines << std::flush;
    // Does the work of Fail by hand: the lock is already held, and std::mutex must not be locked
    // twice by one thread.
    if (!_Shared.out && !_Shared.failed.exchange(true)) {
        _Shared.problem = "--out: cannot write to " + run.balance.out.string();
    }
}

void Work(BalanceShared& _Shared) {
    const BalanceOptions& balance = _Shared.options.balance;
    // The atomic increment gives an index to one thread only. For seeds 5..7 the count is 3:
    // indices 0, 1 and 2 play seeds 5, 6 and 7, and a thread that draws 3 stops.
    for (std::uint64_t index = _Shared.nextSeed++; index < balance.SeedCount() && !_Shared.failed;
         index = _Shared.nextSeed++) {
        PlaySeed(_Shared, static_cast<std::uint32_t>(balance.firstSeed + index));
    }
}

/// One line of the progress bar: chapters done, chapters per second, time left.
std::string ProgressLine(std::uint64_t _Done, std::uint64_t _Total, double _Seconds) {
    constexpr int c_Width = 30;
    // For 50 of 200 chapters after 25 seconds, share is 0.25, filled is 7 (7.5 cut down), the rate
    // is 2.0/s and 75 seconds are left, shown as 1:15. _Done must not exceed _Total, as the
    // subtraction is unsigned and the blank part's width would go negative.
    const double share = _Total > 0 ? static_cast<double>(_Done) / static_cast<double>(_Total) : 1.0;
    const int filled = static_cast<int>(share * c_Width);
    const double rate = _Seconds > 0.0 ? static_cast<double>(_Done) / _Seconds : 0.0;
    const long long left =
        rate > 0.0 ? static_cast<long long>(static_cast<double>(_Total - _Done) / rate) : 0;
    // The carriage return redraws the same terminal line, so no newline is written here.
    return fmt::format("\r[{}{}] {}/{} chapters  {:.1f}/s  {}:{:02} left ", std::string(filled, '#'),
                       std::string(c_Width - filled, ' '), _Done, _Total, rate, left / 60, left % 60);
}

/// The save the journeys start from: empty, or the values of --from-save's store.
std::optional<engine::PreferenceStore::Values> StartSave(const BalanceOptions& _Balance, std::ostream& _Err) {
    if (_Balance.fromSave.empty()) {
        return engine::PreferenceStore::Values{};
    }
    const std::filesystem::path file = _Balance.fromSave / engine::c_PreferenceFileName;
    if (!std::filesystem::is_regular_file(file)) {
        _Err << "--from-save: " << _Balance.fromSave.string() << " holds no save (" << file.string() << ")\n";
        return std::nullopt;
    }
    const engine::PreferenceStore store(file);
    if (store.DamageReport()) {
        _Err << "--from-save: " << *store.DamageReport() << '\n';
        return std::nullopt;
    }
    return store.GetValues();
}

} // namespace

int RunBalance(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
               const ExtraSetup& _ExtraSetup) {
    std::optional<engine::PreferenceStore::Values> startSave = StartSave(_Options.balance, _Err);
    if (!startSave) {
        return c_ExitBadFlag;
    }
    {
        // The content is checked once, before any thread starts.
        engine::Engine engine;
        // The return value is already an exit code and the messages went to _Err. This engine is
        // destroyed at the end of the block, before the journeys build theirs.
        if (const std::optional<int> failed = SetUpEngine(
                engine.Context(), SeedOptions(_Options, _Options.balance.firstSeed), _Err, _ExtraSetup)) {
            return *failed;
        }
    }
    std::error_code error;
    // create_directories also returns false when the folder already exists, so only a set error
    // code counts as a failure.
    if (!_Options.balance.keepReplays.empty() &&
        !std::filesystem::create_directories(_Options.balance.keepReplays, error) && error) {
        _Err << "--keep-replays: cannot create " << _Options.balance.keepReplays.string() << ": "
             << error.message() << '\n';
        return c_ExitBadFlag;
    }
    BalanceShared shared{_Options, _ExtraSetup, std::move(*startSave)};
    // Opening here empties an existing file and finds an unwritable path before any journey is
    // played.
    shared.out.open(_Options.balance.out, std::ios::trunc);
    if (!shared.out) {
        _Err << "--out: cannot write to " << _Options.balance.out.string() << '\n';
        return c_ExitBadFlag;
    }

    const auto started = Clock::now();
    const std::uint64_t total = _Options.balance.SeedCount() * static_cast<std::uint64_t>(_Options.chapters);
    // More threads than seeds would find no work: 8 threads for 3 seeds become 3.
    const int threads =
        static_cast<int>(std::min<std::uint64_t>(_Options.balance.threads, _Options.balance.SeedCount()));
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
        // std::thread copies its arguments, and BalanceShared cannot be copied because of its
        // mutex and atomics, hence std::ref.
        workers.emplace_back(Work, std::ref(shared));
    }
    // isatty tells only about standard output, so the bar also requires that _Out really is
    // std::cout.
    const bool bar = ::isatty(STDOUT_FILENO) == 1 && &_Out == &std::cout;
    const auto seconds = [&started] {
        return std::chrono::duration<double>(Clock::now() - started).count();
    };
    while (bar && shared.chaptersDone < total && !shared.failed) {
        _Out << ProgressLine(shared.chaptersDone, total, seconds()) << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // After the joins no other thread touches shared, so problem can be read below without the
    // lock.
    for (std::thread& worker : workers) {
        worker.join();
    }
    if (bar) {
        _Out << ProgressLine(shared.chaptersDone, total, seconds()) << '\n';
    }
    if (shared.failed) {
        // Set-up errors may already end with a newline while the other messages do not, so one is
        // added only when missing.
        _Err << shared.problem << (shared.problem.ends_with('\n') ? "" : "\n");
        return c_ExitFailure;
    }
    const double elapsed = seconds();
    const nlohmann::json summary = {
        {"seeds", _Options.balance.SeedCount()},
        {"chapters", shared.chaptersPlayed.load()},
        {"lost_chapters", shared.lostChapters.load()},
        {"stuck_seeds", shared.stuckSeeds.load()},
        {"threads", threads},
        {"real_seconds", elapsed},
        {"chapters_per_second", elapsed > 0.0 ? shared.chaptersPlayed / elapsed : 0.0}};
    if (_Options.json) {
        _Out << summary.dump() << std::endl;
    } else {
        _Err << fmt::format("{} chapters of {} seeds in {:.1f} s ({:.1f} chapters/s) written to {}\n",
                            shared.chaptersPlayed.load(), _Options.balance.SeedCount(), elapsed,
                            summary["chapters_per_second"].get<double>(), _Options.balance.out.string());
    }
    return c_ExitOk;
}

} // namespace platform
