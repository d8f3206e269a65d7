// A flush of the preference store as the game makes one after a chapter: a handful of changed keys.
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_PreferenceFlush(benchmark::State& _State) {
    std::string folder = (std::filesystem::temp_directory_path() / "tidewake-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    {
        engine::PreferenceStore store(std::filesystem::path(folder) / "preferences.sqlite3");
        int round = 0;
        for (auto _ : _State) {
            ++round;
            store.SetInt("Chapter", round);
            store.SetInt("SoftCurrency", round * 50);
            store.SetInt("AllyUnit_archer_Shards", round % 7);
            store.SetFloat("SkillTree_Damage", static_cast<float>(round) * 0.01f);
            benchmark::DoNotOptimize(store.Flush());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferenceFlush)->Unit(benchmark::kMicrosecond);

} // namespace
