#include "platform/headless/HeadlessRunner.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "platform/common/PlayerData.h"
#include "platform/common/RunSummary.h"

#include <chrono>
#include <iostream>
#include <optional>

namespace platform {

int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
                const ExtraSetup& _ExtraSetup) {
    engine::Engine engine;
    engine::EngineContext& context = engine.Context();
    if (const std::optional<int> failed = SetUpEngine(context, _Options, _Err, _ExtraSetup)) {
        return *failed;
    }

    const auto started = std::chrono::steady_clock::now();
    context.LoadSceneNow(_Options.scene);
    std::optional<BotPlayer> bot;
    if (_Options.player == "bot") {
        bot.emplace();
    }
    const auto beforeFrame = [&bot, &context] {
        if (bot) {
            bot->BeforeFrame(context);
        }
    };
    std::optional<ChapterRunner> chapters;
    if (_Options.chapters > 0) {
        chapters.emplace(context, _Options.chapters, _Options.maxSeconds, beforeFrame);
        chapters->Run(engine);
    } else {
        for (int frame = 0; frame < _Options.frames; ++frame) {
            beforeFrame();
            engine.StepFrames(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;

    nlohmann::json summary = DescribeRun(context, _Options, bot ? &*bot : nullptr,
                                         chapters ? &*chapters : nullptr, elapsed.count());
    engine.Quit();
    const bool saved = ClosePlayerData(context);
    summary["saved"] = saved;
    // What the file holds, read back from it: the progress a next start will find.
    const std::optional<int> savedChapter = ReadSavedChapter(context);
    summary["saved_chapter"] = savedChapter ? nlohmann::json(*savedChapter) : nlohmann::json(nullptr);
    if (_Options.json) {
        _Out << summary.dump() << std::endl;
    }
    if (chapters && chapters->IsStuck()) {
        return c_ExitStuck;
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
    return RunParsed(ParseRunOptions(_Argc, _Argv), std::cout, std::cerr,
                     [](const RunOptions& _Options) { return RunHeadless(_Options, std::cout, std::cerr); });
}

} // namespace platform
