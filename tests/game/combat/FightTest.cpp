/*
 * Plays a whole fight between an archer and a raider built from the real content, records every
 * frame in which the raider still exists, and checks the course of the fight afterwards. RunFight
 * builds a new engine each time, seeds its random generator, registers the templates, loads a
 * scene with the managers and spawns both units, in that order. The tests then read nothing but
 * the returned record, since the engine and its units are gone by that time. The same record
 * serves to compare two runs with equal seeds.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatContent.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_AttackBehaviour.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/ui/UIFeedbacksView.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

/// What one frame of the fight looked like.
struct FrameState {
    float enemyZ = 0.f;
    float enemyLife = 0.f;
    float archerLife = 0.f;
    CombatUnit_Enemy::State enemyState = CombatUnit_Enemy::State::WAIT;
    CombatUnit_Ally::State archerState = CombatUnit_Ally::State::WAIT;
    int archerHits = 0;
    // Compares the floats exactly and without tolerance, as the repeatability test requires. A
    // field added here joins that comparison by itself.
    bool operator==(const FrameState&) const = default;
};

struct Fight {
    std::vector<FrameState> frames;
    int enemyDeaths = 0;
    // -1 means that it has not happened. Both frame numbers are indices of the loop in RunFight,
    // counted from 0.
    int deathFrame = -1;
    int removalFrame = -1;
    bool archerAlive = false;
    // Starts as ATTACK, and the damage below as -1, so that neither passes its check (WAIT and 0)
    // unless RunFight really filled it in.
    CombatUnit_Ally::State archerStateAtEnd = CombatUnit_Ally::State::ATTACK;
    float assetDamage = -1.f;
};

template <class T>
T& Spawn(engine::Engine& _Engine, const std::string& _Template, const std::string& _Model,
         const glm::vec3& _Position, const std::vector<std::pair<StatName, float>>& _Stats, int _TeamId,
         const CombatUnit::OnDie& _OnDie) {
    // Instantiate's result is dereferenced at once, so the template name must be registered and
    // its object must carry a T.
    T& unit = *_Engine.Context().templates.Instantiate<T>(*_Engine.GetScene(), _Template);
    unit.GetTransform().SetPosition(_Position);
    unit.CreateModel(_Model);
    // The order matters: the model is created before Init, the stats are applied to an initialised
    // unit, and Play comes last so that the unit enters the fight with its position and stats
    // complete.
    unit.Init();
    for (const auto& [name, value] : _Stats) {
        unit.ApplyStatModifier(name, value, ModifierType::OVERRIDE);
    }
    // 1 - _TeamId gives the opposing team, so only the teams 0 and 1 work here.
    unit.Play(_TeamId, 1 - _TeamId, {}, _OnDie);
    return unit;
}

/// One archer on a fixed slot and one raider coming at it, from the real templates, run frame by frame
/// at 1/60 s until the raider is removed (at most a minute).
Fight RunFight(std::uint32_t _Seed) {
    engine::Engine engine;
    engine::EngineContext& context = engine.Context();
    // Set before the templates are registered, because their content is loaded from this folder.
    // The seed is set this early too, so that no draw is made before it.
    context.contentRoot = TIDEWAKE_CONTENT_DIR;
    context.random.Seed(_Seed);
    const engine::ContentErrors errors = RegisterCombatTemplates(context);
    EXPECT_TRUE(errors.Empty()) << errors.Describe();
    // The scene is registered under a name and then loaded by it. Both managers therefore exist
    // before the first unit is spawned.
    context.scenes.Register("Fight", [](engine::Scene& _Scene) {
        _Scene.CreateGameObject("CombatManager").AddComponent<CombatManager>();
        _Scene.CreateGameObject("UIFeedbacksView").AddComponent<UIFeedbacksView>();
    });
    context.LoadSceneNow("Fight");

    Fight fight;
    // Static, so its address stays valid and the same; that address, together with the fight's,
    // identifies the callback.
    static constexpr char c_Key = 0;
    const CombatUnit::OnDie onDie =
        CombatUnit::OnDie::Make(&fight, &c_Key, [&](CombatUnit&) { ++fight.enemyDeaths; });
    CombatUnit_Ally& archer = Spawn<CombatUnit_Ally>(engine, "Ally_Archer", "Model_Archer", {0, 0, 0},
                                                     {{Stats::c_TotalLife, 100},
                                                      {Stats::c_Damage, 20},
                                                      {Stats::c_Cooldown, 1},
                                                      {Stats::c_Range, 6},
                                                      {Stats::c_CritChance, 0.25f},
                                                      {Stats::c_CritDamage, 2}},
                                                     0, {});
    // Starts 10 away from the archer, outside both ranges (6 and 1.5). The raider has to row in
    // and comes under fire before it can strike.
    CombatUnit_Enemy& raider = Spawn<CombatUnit_Enemy>(engine, "Enemy_Raider", "Model_Raider", {0, 0, 10},
                                                       {{Stats::c_TotalLife, 120},
                                                        {Stats::c_Damage, 8},
                                                        {Stats::c_Cooldown, 1.2f},
                                                        {Stats::c_Range, 1.5f},
                                                        {Stats::c_Speed, 2},
                                                        {Stats::c_ILCReward, 5}},
                                                       1, onDie);
    // Tells when the raider has been removed; the reference above must not be touched after that.
    const engine::Ref<CombatUnit_Enemy> raiderHandle(raider);

    // 60 * 60 frames at 1/60 s are the minute's limit. It keeps a fight that never ends from
    // hanging the test.
    for (int frame = 0; frame < 60 * 60 && raiderHandle; ++frame) {
        engine.StepFrames(1);
        // Checked again straight after the step, since the raider can vanish during it. The frame
        // of removal is not recorded, so the last entry shows the raider dead but still present.
        if (!raiderHandle) {
            fight.removalFrame = frame;
            break;
        }
        fight.frames.push_back({raider.GetTransform().GetPosition().z, raider.GetStat(Stats::c_Life),
                                archer.GetStat(Stats::c_Life), raider.GetState(), archer.GetState(),
                                archer.GetAttack()->GetCount()});
        // Keeps the first frame without life; the raider stays in the scene for its death delay
        // and would otherwise overwrite the number.
        if (fight.deathFrame < 0 && !raider.IsAlive()) {
            fight.deathFrame = frame;
        }
    }
    fight.archerAlive = archer.IsAlive();
    fight.archerStateAtEnd = archer.GetState();
    // Read from the attack data that the hits are made from, not from a single hit.
    fight.assetDamage = archer.GetAttack()->GetAttackData()->GetDamage();
    return fight;
}

TEST(FightTest, AnArcherAndARaiderFightToADeathThroughTheirSequences) {
    const Fight fight = RunFight(7u);
    // Stops here if there was no death, as the frame difference below would mean nothing with a
    // value of -1. At 60 frames per second a delay of 1.5 s is 90 frames.
    ASSERT_GE(fight.deathFrame, 0) << "the raider never died";
    EXPECT_EQ(fight.enemyDeaths, 1);
    // The raider is removed after its death delay of 1.5 s.
    EXPECT_NEAR(fight.removalFrame - fight.deathFrame, 90, 2);

    // It rowed in along z, reached its range and attacked; the archer began while it was still coming.
    const auto firstAttack =
        std::find_if(fight.frames.begin(), fight.frames.end(), [](const FrameState& _Frame) {
            return _Frame.enemyState == CombatUnit_Enemy::State::ATTACK;
        });
    // Must hold before the iterator is dereferenced.
    ASSERT_NE(firstAttack, fight.frames.end());
    EXPECT_LT(firstAttack->enemyZ, 10.f);
    // The archer had already struck by the raider's first attack frame, which follows from its
    // longer range.
    EXPECT_GT(firstAttack->archerHits, 0);
    const auto archerStart =
        std::find_if(fight.frames.begin(), fight.frames.end(), [](const FrameState& _Frame) {
            return _Frame.archerState == CombatUnit_Ally::State::ATTACK;
        });
    ASSERT_NE(archerStart, fight.frames.end());
    // The archer stands at z = 0, so the raider's z is the distance between them. The archer may
    // begin at its range less 0.05, that is 5.95; the lower limit of 3 shows that it did not wait
    // until the raider was upon it.
    EXPECT_LE(archerStart->enemyZ, 6.f - 0.05f + 1e-4f);
    EXPECT_GT(archerStart->enemyZ, 3.f);

    // Both took damage; the archer survived and went back to idle.
    EXPECT_LE(fight.frames.back().enemyLife, 0.f);
    // Below the 100 it started with, so at least one of the raider's attacks landed.
    EXPECT_LT(fight.frames.back().archerLife, 100.f);
    EXPECT_TRUE(fight.archerAlive);
    EXPECT_EQ(fight.archerStateAtEnd, CombatUnit_Ally::State::WAIT);
    // Every hit worked on its own copy: the shared asset was never prepared.
    EXPECT_EQ(fight.assetDamage, 0.f);
}

TEST(FightTest, TheSameSeedPlaysTheSameFightFrameByFrame) {
    const Fight first = RunFight(11u);
    const Fight second = RunFight(11u);
    // The vectors must agree in length and in every field of every frame, so the first differing
    // draw or float fails the test.
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.deathFrame, second.deathFrame);
}

} // namespace
} // namespace game
