// A whole headless chapter through the real scene "Game": game seconds simulated per real second.
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/FSMManager.h"
#include "game/scenes/GameSetup.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

static void BM_HeadlessChapter(benchmark::State& _State) {
    std::string folder = (std::filesystem::temp_directory_path() / "tidewake-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    double gameSeconds = 0.0;
    for (auto _ : _State) {
        engine::Engine engine;
        engine::EngineContext& context = engine.Context();
        context.contentRoot = TIDEWAKE_CONTENT_DIR;
        context.random.Seed(7);
        std::filesystem::remove_all(std::filesystem::path(folder) / "preferences.sqlite3");
        context.SetPreferences(
            std::make_unique<engine::PreferenceStore>(std::filesystem::path(folder) / "preferences.sqlite3"));
        game::SetUpGame(context);
        context.LoadSceneNow(game::c_GameSceneName);
        for (int frame = 0; frame < 60 * 600; ++frame) {
            engine.StepFrames(1);
            const game::FSMManager* fsm = game::FSMManager::Instance();
            if (fsm != nullptr && fsm->GetCurrentPhase() != game::GamePhase::GAME && frame > 1) {
                break;
            }
        }
        gameSeconds += context.time.GetTime();
    }
    _State.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HeadlessChapter)->Unit(benchmark::kMillisecond);
