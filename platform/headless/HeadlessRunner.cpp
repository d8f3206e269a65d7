#include "platform/headless/HeadlessRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/scenes/GameSetup.h"
#include "platform/headless/BotPlayer.h"
#include "platform/headless/ChapterRunner.h"
#include "platform/headless/PlayerData.h"

#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform {

int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
                const ExtraSetup& _ExtraSetup) {
    engine::Engine engine;
    engine::EngineContext& context = engine.Context();
    context.random.Seed(_Options.seed);
    context.contentRoot = _Options.contentDir;
    if (const std::optional<std::string> problem = OpenPlayerData(context, _Options.saveDir, _Options.save)) {
        _Err << "tidewake: " << *problem << '\n';
        return c_ExitDataFolderInUse;
    }

    engine::ContentErrors errors = game::SetUpGame(context);
    if (_ExtraSetup) {
        _ExtraSetup(context, errors);
    }
    if (!errors.Empty()) {
        _Err << "The content in " << _Options.contentDir.string() << " has problems:\n";
        for (const engine::ContentError& error : errors.All()) {
            _Err << "  " << error.Describe() << '\n';
        }
        return c_ExitContentError;
    }
    if (!context.scenes.Contains(_Options.scene)) {
        _Err << "--scene: there is no scene named \"" << _Options.scene << "\"\n";
        return c_ExitBadFlag;
    }

    const auto started = std::chrono::steady_clock::now();
    context.LoadSceneNow(_Options.scene);
    std::optional<BotPlayer> bot;
    ChapterRunner::BeforeFrame beforeFrame;
    if (_Options.player == "bot") {
        bot.emplace();
        beforeFrame = [&bot, &context] {
            bot->BeforeFrame(context);
        };
    }
    nlohmann::json chapters = nlohmann::json::array();
    if (_Options.chapters > 0) {
        for (const ChapterReport& report :
             ChapterRunner(engine, _Options.chapters, _Options.maxSeconds, beforeFrame).Run()) {
            chapters.push_back(report.ToJson());
        }
    } else {
        for (int frame = 0; frame < _Options.frames; ++frame) {
            if (beforeFrame) {
                beforeFrame();
            }
            engine.StepFrames(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    nlohmann::json summary = game::DescribeRun(context);
    if (_Options.chapters > 0) {
        summary["chapters"] = std::move(chapters);
    }
    summary["player"] = _Options.player;
    if (bot) {
        summary["bot"] = bot->GetStats().ToJson();
    }
    summary["frames"] = context.time.GetFrameCount();
    summary["game_seconds"] = context.time.GetTime();
    summary["real_seconds"] = elapsed.count();
    engine.Quit();
    const bool saved = ClosePlayerData(context);
    summary["saved"] = saved;
    // What the file holds, read back from it: the progress a next start will find.
    const std::optional<int> savedChapter = ReadSavedChapter(context);
    summary["saved_chapter"] = savedChapter ? nlohmann::json(*savedChapter) : nlohmann::json(nullptr);
    if (_Options.json) {
        _Out << summary.dump() << std::endl;
    }
    if (!saved && _Options.save) {
        const engine::PreferenceStore* store = context.GetPreferences();
        const std::optional<std::string> reason = store != nullptr ? store->FlushError() : std::nullopt;
        _Err << "tidewake: progress could not be saved" << (reason ? ": " + *reason : std::string()) << '\n';
        return c_ExitNotSaved;
    }
    return c_ExitOk;
}

int RunHeadlessMain(int _Argc, const char* const* _Argv) {
    const ParsedOptions parsed = ParseRunOptions(_Argc, _Argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << std::endl;
        return parsed.exitCode;
    }
    return RunHeadless(*parsed.options, std::cout, std::cerr);
}

} // namespace platform
