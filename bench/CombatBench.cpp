/*
 * Measures what reading one stat of every unit and searching the combat registry cost as a fight
 * grows from 10 to 10000 units. Each benchmark builds its own field before its timed loop, so
 * creating the scene is not counted, and the loop then only queries that field. No frame is
 * stepped, so positions and stats stay as the constructor left them.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit.h"
#include "game/stats/StatName.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

/// A scene with a combat registry and _Count playing units spread over the sea, half of each team, each
/// with a few stats and a temporary modifier on "Damage" as bonus objects leave them.
class CombatField {
public:
    // The scene has to be loaded before the loop, because the units are created in the engine's
    // current scene and the registry comes into being with it.
    explicit CombatField(int _Count) {
        m_Engine.Context().scenes.Register("Bench", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("CombatManager").AddComponent<game::CombatManager>();
        });
        m_Engine.Context().LoadSceneNow("Bench");
        engine::Random& random = m_Engine.Context().random;
        for (int index = 0; index < _Count; ++index) {
            engine::GameObject& object = m_Engine.GetScene()->CreateGameObject("Unit");
            // The sea runs from z 0 to 125, so a search from the origin starts at the edge of the
            // crowd and one from z 60 near its middle.
            object.GetTransform().SetPosition(
                {random.Range(-50.f, 50.f), random.Range(0.f, 3.f), random.Range(0.f, 125.f)});
            game::CombatUnit& unit = object.AddComponent<game::CombatUnit>();
            unit.ApplyStatModifier(game::Stats::c_TotalLife, 100.f, game::ModifierType::OVERRIDE);
            // Even indices play on team 0 against team 1 and odd ones the reverse: index 3 gives 1
            // and 0.
            unit.Play(index % 2, 1 - index % 2, {}, {});
            unit.ApplyTempStatModifier(game::Stats::c_Damage, 7, 1.2f, game::ModifierType::MULTIPLIER);
            // The list only borrows the units, which live in the engine's scene, so the pointers
            // must not be used once the field is gone.
            m_Units.push_back(&unit);
        }
    }

    game::CombatManager& Manager() const { return *game::CombatManager::Instance(); }
    const std::vector<game::CombatUnit*>& Units() const { return m_Units; }

private:
    engine::Engine m_Engine;
    std::vector<game::CombatUnit*> m_Units;
};

void UnitCounts(benchmark::internal::Benchmark* _Benchmark) {
    for (const int count : {10, 100, 1000, 10000}) {
        _Benchmark->Arg(count);
    }
}

/// Reads one stat of every unit, as targeting does each frame.
void BM_GetStat(benchmark::State& _State) {
    const CombatField field(static_cast<int>(_State.range(0)));
    for (auto _ : _State) {
        float sum = 0.f;
        for (const game::CombatUnit* unit : field.Units()) {
            sum += unit->GetStat(game::Stats::c_Life);
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counting one item per unit read makes the reported rate comparable between field sizes: 50
    // iterations over 1000 units are 50000 items.
    _State.SetItemsProcessed(_State.iterations() * _State.range(0));
}
BENCHMARK(BM_GetStat)->Apply(UnitCounts);

/// The same read with the name given as text, as content does: the name is looked up on every read.
void BM_GetStatByText(benchmark::State& _State) {
    const CombatField field(static_cast<int>(_State.range(0)));
    // Built once outside the loop, so making this string is not part of the measured time.
    const std::string name = "Life";
    for (auto _ : _State) {
        float sum = 0.f;
        for (const game::CombatUnit* unit : field.Units()) {
            sum += unit->GetStat(name);
        }
        benchmark::DoNotOptimize(sum);
    }
    _State.SetItemsProcessed(_State.iterations() * _State.range(0));
}
BENCHMARK(BM_GetStatByText)->Apply(UnitCounts);

void BM_FindNearestUnit(benchmark::State& _State) {
    const CombatField field(static_cast<int>(_State.range(0)));
    for (auto _ : _State) {
        benchmark::DoNotOptimize(field.Manager().FindNearestUnit({0.f, 0.f, 0.f}, 1));
    }
}
BENCHMARK(BM_FindNearestUnit)->Apply(UnitCounts);

void BM_FindUnitsAround(benchmark::State& _State) {
    const CombatField field(static_cast<int>(_State.range(0)));
    for (auto _ : _State) {
        // The centre lies inside the crowd, so units on both sides of it in z can match.
        benchmark::DoNotOptimize(field.Manager().FindUnitsAround({0.f, 0.f, 60.f}, 1, 20.f));
    }
}
BENCHMARK(BM_FindUnitsAround)->Apply(UnitCounts);

void BM_FindDistanceOrderedUnits(benchmark::State& _State) {
    const CombatField field(static_cast<int>(_State.range(0)));
    for (auto _ : _State) {
        benchmark::DoNotOptimize(field.Manager().FindDistanceOrderedUnits({0.f, 0.f, 0.f}, 1));
    }
}
BENCHMARK(BM_FindDistanceOrderedUnits)->Apply(UnitCounts);

} // namespace
