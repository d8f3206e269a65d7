// Frames of a fight at scale: N enemies rowing at and attacking N/10 allies on the raft, and the frame
// in which a whole horde spawns. Units are built from the real templates and models.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/scenes/GameSetup.h"
#include "game/stats/StatName.h"
#include "game/ui/UIFeedbacksView.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float c_Step = 1.f / 60.f;
/// So long a life that nobody dies while the benchmark runs: every frame stays a full fight.
constexpr float c_EndlessLife = 1e9f;

/// An engine with every template of the game and a scene with only the combat registry and the
/// floating texts.
class Battlefield {
public:
    Battlefield() {
        engine::EngineContext& context = m_Engine.Context();
        context.contentRoot = TIDEWAKE_CONTENT_DIR;
        context.random.Seed(7);
        game::SetUpGame(context);
        context.scenes.Register("Battle", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("CombatManager").AddComponent<game::CombatManager>();
            _Scene.CreateGameObject("UIFeedbacksView").AddComponent<game::UIFeedbacksView>();
        });
        context.LoadSceneNow("Battle");
        game::UIFeedbacksView::Instance()->Show();
    }

    engine::Engine& Engine() { return m_Engine; }

    /// Allies on the raft's deck, a few metres square around the origin.
    void AddAllies(int _Count) {
        engine::Random& random = m_Engine.Context().random;
        for (int index = 0; index < _Count; ++index) {
            Spawn<game::CombatUnit_Ally>(
                "Ally_Archer", "Model_Archer", {random.Range(-4.f, 4.f), 0.f, random.Range(-2.f, 2.f)},
                {{game::Stats::c_Damage, 1.f}, {game::Stats::c_Cooldown, 1.f}, {game::Stats::c_Range, 8.f}},
                0);
        }
    }

    /// Enemies on the water in front of the raft, some already at it, most still rowing in.
    void AddEnemies(int _Count) {
        engine::Random& random = m_Engine.Context().random;
        for (int index = 0; index < _Count; ++index) {
            Spawn<game::CombatUnit_Enemy>("Enemy_Raider", "Model_Raider",
                                          {random.Range(-30.f, 30.f), 0.f, random.Range(3.f, 60.f)},
                                          {{game::Stats::c_Damage, 1.f},
                                           {game::Stats::c_Cooldown, 1.2f},
                                           {game::Stats::c_Range, 1.5f},
                                           {game::Stats::c_Speed, 2.f}},
                                          1);
        }
    }

private:
    template <class T>
    void Spawn(const std::string& _Template, const std::string& _Model, const glm::vec3& _Position,
               const std::vector<std::pair<game::StatName, float>>& _Stats, int _TeamId) {
        T& unit = *m_Engine.Context().templates.Instantiate<T>(*m_Engine.GetScene(), _Template);
        unit.GetTransform().SetPosition(_Position);
        unit.CreateModel(_Model);
        unit.Init();
        unit.ApplyStatModifier(game::Stats::c_TotalLife, c_EndlessLife, game::ModifierType::OVERRIDE);
        for (const auto& [name, value] : _Stats) {
            unit.ApplyStatModifier(name, value, game::ModifierType::OVERRIDE);
        }
        unit.Play(_TeamId, 1 - _TeamId, {}, {});
    }

    engine::Engine m_Engine;
};

/// One frame of N enemies against N/10 allies, after two seconds of fighting.
void BM_BattleFrame(benchmark::State& _State) {
    const int enemies = static_cast<int>(_State.range(0));
    Battlefield field;
    field.AddAllies(enemies / 10);
    field.AddEnemies(enemies);
    for (int frame = 0; frame < 120; ++frame) {
        field.Engine().Step(c_Step);
    }
    for (auto _ : _State) {
        field.Engine().Step(c_Step);
    }
    _State.counters["units"] = static_cast<double>(enemies + enemies / 10);
}
BENCHMARK(BM_BattleFrame)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The frame in which N enemies spawn in front of a defended raft: building them and their first frame.
void BM_SpawnFrame(benchmark::State& _State) {
    const int enemies = static_cast<int>(_State.range(0));
    for (auto _ : _State) {
        _State.PauseTiming();
        auto field = std::make_unique<Battlefield>();
        field->AddAllies(enemies / 10);
        field->Engine().Step(c_Step);
        _State.ResumeTiming();
        field->AddEnemies(enemies);
        field->Engine().Step(c_Step);
        _State.PauseTiming();
        field.reset();
        _State.ResumeTiming();
    }
}
BENCHMARK(BM_SpawnFrame)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
