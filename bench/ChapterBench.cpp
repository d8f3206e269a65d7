// Whole headless chapters played by the bot through the real flow, from a fresh save: game seconds
// simulated per second of CPU time. The set-up (content, the player's data, the first scene) is left out.
#include "engine/core/Engine.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "platform/common/EngineSetup.h"
#include "platform/common/PlayerData.h"
#include "platform/common/RunOptions.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

/// The headless runner's flags for N chapters with the bot (as `tidewake-sim --chapters N --player bot
/// --seed 1`), on the given data folder.
platform::RunOptions ChapterOptions(int _Chapters, const std::string& _Folder) {
    const std::string chapters = std::to_string(_Chapters);
    const std::vector<const char*> argv{
        "bench",      "--chapters",    chapters.c_str(), "--player",          "bot", "--seed", "1",
        "--save-dir", _Folder.c_str(), "--content",      TIDEWAKE_CONTENT_DIR};
    return *platform::ParseRunOptions(static_cast<int>(argv.size()), argv.data()).options;
}

void BM_HeadlessChapter(benchmark::State& _State) {
    std::string folder = (std::filesystem::temp_directory_path() / "tidewake-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    const platform::RunOptions options = ChapterOptions(static_cast<int>(_State.range(0)), folder);
    double gameSeconds = 0.0;
    for (auto _ : _State) {
        _State.PauseTiming();
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::filesystem::remove_all(entry.path());
        }
        auto engine = std::make_unique<engine::Engine>();
        engine::EngineContext& context = engine->Context();
        std::ostringstream problems;
        if (platform::SetUpEngine(context, options, problems)) {
            _State.SkipWithError(problems.str().c_str());
            break;
        }
        context.LoadSceneNow(options.scene);
        platform::BotPlayer bot;
        platform::ChapterRunner chapters(context, options.chapters, options.maxSeconds,
                                         [&bot, &context] { bot.BeforeFrame(context); });
        _State.ResumeTiming();
        while (!chapters.IsDone()) {
            chapters.BeforeFrame();
            engine->StepFrames(1);
            chapters.AfterFrame();
        }
        _State.PauseTiming();
        for (const platform::ChapterReport& report : chapters.GetReports()) {
            gameSeconds += report.gameSeconds;
        }
        engine->Quit();
        platform::ClosePlayerData(context);
        engine.reset();
        _State.ResumeTiming();
    }
    _State.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HeadlessChapter)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
