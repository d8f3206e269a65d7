/*
 * Carries a headless run from its options to the process's exit code. RunHeadless applies a replay
 * to the options, sets up the engine, loads the scene, steps frames through a ChapterRunner or a
 * plain loop, then closes the player's data and reports. The replay's save, the recorder and the
 * flush observer have to be in place before the scene loads. RunHeadlessMain puts flag parsing and
 * the search for the content in front.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/common/BalanceRun.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "platform/common/ContentLocator.h"
#include "platform/common/PlayerData.h"
#include "platform/common/ReplayPlayer.h"
#include "platform/common/ReplayRecorder.h"
#include "platform/common/ReplaySetup.h"
#include "platform/common/RunSummary.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <optional>

namespace platform {

namespace {

/// Crash trials: the process dies, as a kill -9 would stop it, at the start of the Nth flush with changes
/// or right after its commit.
void KillAtFlush(engine::EngineContext& _Context, int _Flush, bool _After) {
    engine::PreferenceStore* store = _Context.GetPreferences();
    if (store == nullptr) {
        return;
    }
    using Stage = engine::PreferenceStore::FlushStage;
    // The count lives inside the observer, so it lasts as long as the store keeps the callback.
    store->SetFlushObserver([_Flush, _After, seen = 0](Stage _Stage) mutable {
        if (_Stage == Stage::Starting) {
            ++seen;
        }
        // With _Flush 2 and _After false, the second Starting raises seen to 2 and kills at once.
        // With _After true that stage does not match, and the kill waits for the Committed that
        // follows.
        if (seen == _Flush && (_Stage == Stage::Committed) == _After) {
            std::raise(SIGKILL);
        }
    });
}

} // namespace

int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
                const ExtraSetup& _ExtraSetup) {
    // A balance run takes over completely: none of the replay, recording or summary steps below
    // apply to it.
    if (_Options.balance.enabled) {
        return RunBalance(_Options, _Out, _Err, _ExtraSetup);
    }
    // LoadReplay overwrites options, so it works on a copy; from here on the scene, player, frames
    // and chapters must be read from run.
    RunOptions run = _Options;
    std::optional<Replay> replay;
    if (const std::optional<int> failed = LoadReplay(run, replay, _Err)) {
        return *failed;
    }
    engine::Engine engine;
    engine::EngineContext& context = engine.Context();
    if (const std::optional<int> failed = SetUpEngine(context, run, _Err, _ExtraSetup)) {
        return *failed;
    }
    if (replay) {
        if (const std::optional<int> failed = StartFromReplaySave(context, *replay, _Err)) {
            return *failed;
        }
    }
    // Made after the replay's save is in the store, so that recording a replay takes that save as
    // its start.
    std::optional<ReplayRecorder> recorder;
    if (!run.recordFile.empty()) {
        recorder.emplace(context, run);
    }
    // Flushes are counted from here on, so one made during setup does not use up the count.
    if (_Options.killAtFlush > 0) {
        KillAtFlush(context, _Options.killAtFlush, _Options.killAfterFlush);
    }

    // The measured time includes loading the scene but not setting up the engine.
    const auto started = std::chrono::steady_clock::now();
    context.LoadSceneNow(run.scene);
    std::optional<BotPlayer> bot;
    if (run.player == "bot") {
        bot.emplace();
    }
    std::optional<ReplayPlayer> playback;
    if (replay) {
        playback.emplace(replay->events);
    }
    // Only a player (the bot, or a replay's recorded hands) gets a hook: without one the chapter runner
    // presses Play itself.
    ChapterRunner::BeforeFrameHook beforeFrame;
    // The hook refers to the locals bot and playback, which outlive both loops below. At most one
    // of them is set, because LoadReplay changes the player to "replay".
    if (bot || playback) {
        beforeFrame = [&bot, &playback, &context] {
            if (bot) {
                bot->BeforeFrame(context);
            }
            if (playback) {
                playback->BeforeFrame(context.input);
            }
        };
    }
    const auto afterFrame = [&recorder, &context] {
        if (recorder) {
            recorder->AfterFrame(context.input, context.screen);
        }
    };
    std::optional<ChapterRunner> chapters;
    // A chapter count above 0 wins over the frame count, which is then ignored.
    if (run.chapters > 0) {
        chapters.emplace(context, run.chapters, run.maxSeconds, beforeFrame);
        // The order within a turn is fixed: the pointer is set, the frame runs, its outcome is
        // judged, and then the recorder notes the input that frame was given.
        while (!chapters->IsDone()) {
            chapters->BeforeFrame();
            engine.StepFrames(1);
            chapters->AfterFrame();
            afterFrame();
        }
    } else {
        for (int frame = 0; frame < run.frames; ++frame) {
            if (beforeFrame) {
                beforeFrame();
            }
            engine.StepFrames(1);
            afterFrame();
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    // Taken before Quit, while the game's state can still be described.
    nlohmann::json summary =
        DescribeRun(context, run, bot ? &*bot : nullptr, chapters ? &*chapters : nullptr, elapsed.count());
    engine.Quit();
    const bool saved = ClosePlayerData(context);
    summary["saved"] = saved;
    // What the file holds, read back from it: the progress a next start will find.
    const std::optional<int> savedChapter = ReadSavedChapter(context);
    // Written as null when no chapter could be read back, so the key is present either way.
    summary["saved_chapter"] = savedChapter ? nlohmann::json(*savedChapter) : nlohmann::json(nullptr);
    // A recording that cannot be written ends the run here, before the summary is printed.
    if (recorder) {
        if (const std::optional<std::string> problem = WriteReplay(run.recordFile, recorder->GetReplay())) {
            _Err << "--record: " << *problem << '\n';
            return c_ExitFailure;
        }
    }
    if (_Options.json) {
        _Out << summary.dump() << std::endl;
    }
    // Checked after the summary is out and ahead of the save result, so a stuck run reports
    // c_ExitStuck even if saving failed too.
    if (chapters && chapters->IsStuck()) {
        return c_ExitStuck;
    }
    // With --no-save, unsaved progress is what was asked for and not a failure.
    if (!saved && _Options.save) {
        const engine::PreferenceStore* store = context.GetPreferences();
        const std::optional<std::string> reason = store != nullptr ? store->FlushError() : std::nullopt;
        _Err << "tidewake: progress could not be saved" << (reason ? ": " + *reason : std::string()) << '\n';
        return c_ExitNotSaved;
    }
    return c_ExitOk;
}

int RunHeadlessMain(int _Argc, const char* const* _Argv) {
    return RunParsed(ParseRunOptions(_Argc, _Argv), std::cout, std::cerr, [](const RunOptions& _Options) {
        // LocateContent changes the options it is given, while RunParsed hands them over as const,
        // hence the copy.
        RunOptions located = _Options;
        if (const std::optional<int> failed = LocateContent(located, std::cerr)) {
            return *failed;
        }
        return RunHeadless(located, std::cout, std::cerr);
    });
}

} // namespace platform
