#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

static void BM_EmptyFrame(benchmark::State& _State) {
    engine::Engine engine;
    for (auto _ : _State) {
        engine.Step(1.f / 60.f);
    }
}
BENCHMARK(BM_EmptyFrame);
