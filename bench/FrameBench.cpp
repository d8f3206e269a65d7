/*
 * Measures the engine's own overhead: stepping a scene full of nearly empty objects, finding a
 * manager through its Instance call, and reloading a scene. The first three benchmarks share the
 * CrowdedScene set-up, while the reload ones build their engine in ReloadScene, differing only in
 * whether the objects hang under one parent. Set-up runs before the timed loop in each case.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/FSMManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int c_ObjectCount = 2000;
constexpr float c_Step = 1.f / 60.f;

/// A component with the cheapest possible per-frame step.
class Ticker : public engine::Component {
public:
    using Component::Component;

protected:
    // Handing the counter to the benchmark library keeps the compiler from dropping the increment,
    // so the update has a real effect.
    void Update() override { benchmark::DoNotOptimize(++m_Ticks); }

private:
    int m_Ticks = 0;
};

/// An engine whose scene holds c_ObjectCount objects, each with one ticking component, already started.
class CrowdedScene {
public:
    CrowdedScene() {
        m_Engine.Context().scenes.Register("Crowd", [](engine::Scene& _Scene) {
            for (int object = 0; object < c_ObjectCount; ++object) {
                _Scene.CreateGameObject("Ticker").AddComponent<Ticker>();
            }
        });
        m_Engine.Context().LoadSceneNow("Crowd");
        // Stepping once here keeps the objects' first frame, with its start work, out of the timed
        // loops.
        m_Engine.Step(c_Step);
    }

    engine::Engine& GetEngine() { return m_Engine; }
    engine::Scene& GetScene() { return *m_Engine.GetScene(); }

private:
    engine::Engine m_Engine;
};

void BM_FrameOverTickingObjects(benchmark::State& _State) {
    CrowdedScene crowd;
    for (auto _ : _State) {
        crowd.GetEngine().Step(c_Step);
    }
    _State.SetItemsProcessed(_State.iterations() * c_ObjectCount);
}
BENCHMARK(BM_FrameOverTickingObjects);

void BM_InstanceLookupCached(benchmark::State& _State) {
    CrowdedScene crowd;
    crowd.GetScene().CreateGameObject("FSM").AddComponent<game::FSMManager>();
    // This first lookup is made before timing, so the loop measures only repeated ones.
    benchmark::DoNotOptimize(game::FSMManager::Instance());
    for (auto _ : _State) {
        benchmark::DoNotOptimize(game::FSMManager::Instance());
    }
}
BENCHMARK(BM_InstanceLookupCached);

// Once the manager is destroyed every lookup searches the whole scene and finds nothing.
void BM_InstanceLookupAfterDestruction(benchmark::State& _State) {
    CrowdedScene crowd;
    engine::GameObject& fsm = crowd.GetScene().CreateGameObject("FSM");
    fsm.AddComponent<game::FSMManager>();
    // Looking the manager up while it is alive means the later lookups follow a successful one,
    // not a scene that never had a manager.
    benchmark::DoNotOptimize(game::FSMManager::Instance());
    crowd.GetScene().Destroy(fsm);
    // A whole frame runs after the destroy request, so the removal is done before timing begins.
    crowd.GetEngine().Step(c_Step);
    for (auto _ : _State) {
        benchmark::DoNotOptimize(game::FSMManager::Instance());
    }
}
BENCHMARK(BM_InstanceLookupAfterDestruction);

/// Reloading destroys the scene's objects (with their end steps) and builds them again.
void ReloadScene(benchmark::State& _State, bool _UnderOneRoot) {
    engine::Engine engine;
    engine.Context().scenes.Register("Crowd", [_UnderOneRoot](engine::Scene& _Scene) {
        // A null parent leaves each object at the top level of the scene; otherwise all 2000
        // become children of one transform.
        engine::Transform* root = _UnderOneRoot ? &_Scene.CreateGameObject("Root").GetTransform() : nullptr;
        for (int object = 0; object < c_ObjectCount; ++object) {
            _Scene.CreateGameObject("Ticker", root).AddComponent<Ticker>();
        }
    });
    // Loading once before the loop means the first timed reload already has a full scene to tear
    // down, like the later ones.
    engine.Context().LoadSceneNow("Crowd");
    for (auto _ : _State) {
        engine.Context().LoadSceneNow("Crowd");
    }
}

void BM_ReloadSceneOfRootObjects(benchmark::State& _State) {
    ReloadScene(_State, false);
}
BENCHMARK(BM_ReloadSceneOfRootObjects);

void BM_ReloadSceneOfChildrenOfOneRoot(benchmark::State& _State) {
    ReloadScene(_State, true);
}
BENCHMARK(BM_ReloadSceneOfChildrenOfOneRoot);

} // namespace
