#pragma once

#include "CombatSceneFixture.h"

#include "engine/core/EngineContext.h"
#include "game/combat/CombatContent.h"
#include "game/combat/CombatDamager_Bullet.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_AttackBehaviour.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/scenes/GameManager.h"

#include <cmath>
#include <utility>
#include <vector>

namespace game {

using StatList = std::vector<std::pair<StatName, float>>;

/// The combat scene with the game's combat templates registered from the real content, and helpers that
/// create allies and enemies the way their managers do.
class AttackSceneTest : public CombatSceneTest {
protected:
    static constexpr float c_Frame = 1.f / 60.f;

    AttackSceneTest() {
        engine::EngineContext& context = m_Engine.Context();
        context.contentRoot = TIDEWAKE_CONTENT_DIR;
        context.random.Seed(1234u);
        const engine::ContentErrors errors = RegisterCombatTemplates(context);
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
    }

    /// Builds the unit template at the position, its model, Init, the stats, then Play for the team.
    template <class T>
    T& Spawn(const std::string& _Template, const std::string& _Model, const glm::vec3& _Position,
             const StatList& _Stats, int _TeamId) {
        T* unit = m_Engine.Context().templates.Instantiate<T>(Scene(), _Template);
        EXPECT_NE(unit, nullptr) << _Template;
        unit->GetTransform().SetPosition(_Position);
        unit->CreateModel(_Model);
        unit->Init();
        for (const auto& [name, value] : _Stats) {
            unit->ApplyStatModifier(name, value, ModifierType::OVERRIDE);
        }
        unit->Play(_TeamId, 1 - _TeamId, m_DamageCallback, m_DieCallback);
        return *unit;
    }

    CombatUnit_Ally& SpawnArcher(const glm::vec3& _Position, const StatList& _Stats) {
        return Spawn<CombatUnit_Ally>("Ally_Archer", "Model_Archer", _Position, _Stats, 0);
    }

    /// An inactive game manager: found as the single instance, its own steps never run, and its events
    /// can be raised by the test.
    GameManager& AddGameManager() {
        engine::GameObject& object = Scene().CreateGameObject("GameManager");
        object.SetActive(false);
        return object.AddComponent<GameManager>();
    }

    double Now() { return m_Engine.Context().time.GetTime(); }
    void Step(int _Frames = 1) { m_Engine.StepFrames(_Frames); }
    /// Steps frames until the condition holds, at most _MaxFrames; true when it held.
    template <class Condition>
    bool StepUntil(Condition&& _Condition, int _MaxFrames) {
        for (int frame = 0; frame < _MaxFrames; ++frame) {
            if (_Condition()) {
                return true;
            }
            Step();
        }
        return _Condition();
    }
    int Count(const std::string& _ObjectName) {
        int count = 0;
        for (engine::GameObject* object : Scene().GetRootObjects()) {
            count += object->GetName() == _ObjectName && !object->IsPendingDestroy() ? 1 : 0;
        }
        return count;
    }
    int BulletCount() { return static_cast<int>(Scene().FindObjectsOfType<CombatDamager_Bullet>().size()); }
    float Life(const CombatUnit& _Unit) const { return _Unit.GetStat(Stats::c_Life); }

    int m_Deaths = 0;
    int m_Hits = 0;
    void OnDie(CombatUnit& /*_Unit*/) { ++m_Deaths; }
    void OnDamageTaken(CombatUnit& /*_Unit*/, float /*_Damage*/) { ++m_Hits; }
    CombatUnit::OnDie m_DieCallback = CombatUnit::OnDie::Bind<&AttackSceneTest::OnDie>(this);
    CombatUnit::OnDamageTaken m_DamageCallback =
        CombatUnit::OnDamageTaken::Bind<&AttackSceneTest::OnDamageTaken>(this);
};

} // namespace game
