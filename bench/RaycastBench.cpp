#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

namespace {

/// Crates a ray on the grid's layer can hit, the same for every count of others.
constexpr int c_GridCrates = 20;

/// A scene with a row of grid crates in front of the ray and _Others crates on another layer around it.
class CrateField {
public:
    explicit CrateField(int _Others) {
        engine::EngineContext& context = m_Engine.Context();
        context.scenes.Register("Crates", [](engine::Scene&) {});
        context.LoadSceneNow("Crates");
        m_GridMask = context.layers.Mask({"Grid"});
        const int grid = context.layers.NameToLayer("Grid");
        const int enemy = context.layers.NameToLayer("Enemy");
        engine::Scene& scene = *m_Engine.GetScene();
        for (int index = 0; index < _Others + c_GridCrates; ++index) {
            const bool onGrid = index % (_Others / c_GridCrates + 1) == 0 && m_Grid < c_GridCrates;
            engine::GameObject& crate = scene.CreateGameObject(onGrid ? "GridCrate" : "Enemy");
            crate.SetLayer(onGrid ? grid : enemy);
            const float z = 5.f + static_cast<float>(index % 100);
            crate.GetTransform().SetPosition({static_cast<float>(index / 100) * 2.f - 10.f, 0.f, z});
            crate.AddComponent<engine::BoxCollider>();
            m_Grid += onGrid ? 1 : 0;
        }
        m_Engine.Step(1.f / 60.f);
    }

    unsigned GridMask() const { return m_GridMask; }

private:
    engine::Engine m_Engine;
    unsigned m_GridMask = 0;
    int m_Grid = 0;
};

/// A ray cast on one layer among a growing number of colliders on another: its cost follows the
/// colliders of its own layer, not all of them.
void BM_RaycastOneLayer(benchmark::State& _State) {
    CrateField field(static_cast<int>(_State.range(0)));
    const engine::Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    for (auto _ : _State) {
        benchmark::DoNotOptimize(engine::Raycast(ray, field.GridMask()));
    }
}
BENCHMARK(BM_RaycastOneLayer)->Arg(100)->Arg(1000)->Arg(10000);

/// The same ray over every layer, for comparison: it visits every collider.
void BM_RaycastEveryLayer(benchmark::State& _State) {
    CrateField field(static_cast<int>(_State.range(0)));
    const engine::Ray ray{{0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}};
    for (auto _ : _State) {
        benchmark::DoNotOptimize(engine::Raycast(ray));
    }
}
BENCHMARK(BM_RaycastEveryLayer)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
