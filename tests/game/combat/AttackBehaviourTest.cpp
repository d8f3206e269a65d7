#include "AttackSceneFixture.h"

#include <gmock/gmock.h>

namespace game {
namespace {

/// Allies and enemies attacking through their behaviours, frame by frame at 1/60 s.
class AttackBehaviourTest : public AttackSceneTest {
protected:
    /// An archer at the origin with this cooldown, range and animation, and a still, tough enemy at z.
    CombatUnit_Ally& ArcherFacingEnemy(float _Cooldown, float _Duration, float _HitPercent, float _EnemyZ,
                                       float _Range = 5.f) {
        CombatUnit_Ally& archer = SpawnArcher({0, 0, 0}, {{Stats::c_TotalLife, 100},
                                                          {Stats::c_Cooldown, _Cooldown},
                                                          {Stats::c_Range, _Range},
                                                          {Stats::c_Damage, 1}});
        archer.GetAttack()->SetAnimation("Attack", _Duration, _HitPercent, "Idle");
        m_Enemy = &AddUnit<CombatUnit>({0, 0, _EnemyZ}, 1, 1e6f);
        return archer;
    }

    /// Steps until the behaviour's first attack starts; returns the game time of that frame.
    double StepToFirstAttack(const CombatUnit_Ally& _Ally) {
        EXPECT_TRUE(StepUntil([&] { return _Ally.GetModel()->GetStateName() == "Attack"; }, 600));
        return Now();
    }

    /// The game times of the behaviour's hits over the next _Frames frames.
    std::vector<double> HitTimes(const CombatUnit_AttackBehaviour& _Attack, int _Frames) {
        std::vector<double> times;
        int seen = _Attack.GetCount();
        for (int frame = 0; frame < _Frames; ++frame) {
            Step();
            if (_Attack.GetCount() != seen) {
                seen = _Attack.GetCount();
                times.push_back(Now());
            }
        }
        return times;
    }

    CombatUnit* m_Enemy = nullptr;
};

TEST_F(AttackBehaviourTest, HitsComeAtTheHitFractionOfEachAttackOneCooldownApart) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(1.5f, 0.5f, 0.4f, 3.f);
    const double start = StepToFirstAttack(archer);
    // The first hit may be in the frame the attack began.
    const std::vector<double> hits = [&] {
        std::vector<double> times;
        if (archer.GetAttack()->GetCount() == 1) {
            times.push_back(Now());
        }
        const std::vector<double> later = HitTimes(*archer.GetAttack(), 3 * 60 + 30);
        times.insert(times.end(), later.begin(), later.end());
        return times;
    }();
    ASSERT_GE(hits.size(), 3u);
    const double expected[] = {0.2, 1.7, 3.2};
    for (int index = 0; index < 3; ++index) {
        EXPECT_NEAR(hits[index] - start, expected[index], c_Frame + 1e-4) << "hit " << index;
    }
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::ATTACK);
}

TEST_F(AttackBehaviourTest, ASlowedEnemyAttacksAtItsCooldownTimesTheSlowPower) {
    CombatUnit& raftUnit = AddUnit<CombatUnit>({0, 0, 0}, 0, 1e6f);
    CombatUnit_Enemy& enemy = Spawn<CombatUnit_Enemy>("Enemy_Slinger", "Model_Slinger", {0, 0, 2},
                                                      {{Stats::c_TotalLife, 100},
                                                       {Stats::c_Cooldown, 1},
                                                       {Stats::c_Range, 5},
                                                       {Stats::c_Speed, 1},
                                                       {Stats::c_Damage, 1}},
                                                      1);
    enemy.Slow(100.f, 2.f);
    EXPECT_FLOAT_EQ(enemy.GetAttack()->GetCooldown(), 2.f);

    const std::vector<double> hits = HitTimes(*enemy.GetAttack(), 9 * 60);
    ASSERT_GE(hits.size(), 3u);
    for (std::size_t index = 1; index < hits.size(); ++index) {
        EXPECT_NEAR(hits[index] - hits[index - 1], 2.0, c_Frame + 1e-4);
    }
    EXPECT_EQ(enemy.GetTargetUnit(), &raftUnit);
}

TEST_F(AttackBehaviourTest, AnAllyStartsOnlyWithTheMarginButKeepsAttackingToThePlainRange) {
    // 0.03 inside the range of 5 is not enough to start.
    CombatUnit_Ally& archer = ArcherFacingEnemy(0.5f, 0.5f, 0.4f, 4.97f);
    Step(10);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
    EXPECT_EQ(archer.GetTargetUnit(), m_Enemy); // found, but not in reach

    // 0.06 inside starts the attack.
    m_Enemy->GetTransform().SetPosition({0, 0, 4.94f});
    Step();
    ASSERT_EQ(archer.GetState(), CombatUnit_Ally::State::ATTACK);
    Step(60); // past the first cooldown wait, attacking every frame

    // Drifting to 0.02 inside the range does not end the attack.
    m_Enemy->GetTransform().SetPosition({0, 0, 4.98f});
    Step(30);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::ATTACK);

    // 0.02 beyond it does, and the ally does not start again from there.
    m_Enemy->GetTransform().SetPosition({0, 0, 5.02f});
    Step(2);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
    EXPECT_FALSE(archer.GetAttack()->IsPlaying());
    Step(30);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
}

TEST_F(AttackBehaviourTest, ACooldownShorterThanTheAnimationStartsTheNextAttackOneFrameAfterTheLast) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(0.2f, 0.5f, 0.4f, 3.f);
    StepToFirstAttack(archer);
    // Sample the played state after every frame: each attack is followed by exactly one idle frame.
    std::vector<int> idleRuns;
    int idle = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        if (archer.GetModel()->GetStateName() == "Idle") {
            ++idle;
        } else if (idle > 0) {
            idleRuns.push_back(idle);
            idle = 0;
        }
    }
    ASSERT_GE(idleRuns.size(), 3u);
    EXPECT_THAT(idleRuns, ::testing::Each(1));
}

TEST_F(AttackBehaviourTest, ATargetLostDuringTheCooldownWaitIsNeverHit) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(1.5f, 0.5f, 0.4f, 3.f);
    Step(5);
    ASSERT_EQ(archer.GetState(), CombatUnit_Ally::State::ATTACK);
    m_Enemy->TakeDamage(nullptr, 2e6f, false);
    StepUntil([&] { return archer.GetState() == CombatUnit_Ally::State::WAIT; }, 200);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
    EXPECT_EQ(archer.GetAttack()->GetCount(), 0);
    // The attack had begun (its state at time 0) when the first frame step found the target dead.
    EXPECT_EQ(archer.GetModel()->GetNormalizedTime(), 0.f);
}

TEST_F(AttackBehaviourTest, StopCallsTheCallbackOnceAndNeedsNone) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(1.5f, 0.5f, 0.4f, 3.f);
    CombatUnit_AttackBehaviour& attack = *archer.GetAttack();

    attack.Play(archer, *m_Enemy, {});
    attack.Stop();
    attack.Stop();
    EXPECT_FALSE(attack.IsPlaying());

    int calls = 0;
    static constexpr char c_Handler = 0;
    attack.Play(archer, *m_Enemy,
                CombatUnit_AttackBehaviour::OnStopped::Make(this, &c_Handler, [&] { ++calls; }));
    attack.Stop();
    attack.Stop();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(attack.GetTargetUnit(), nullptr);
    EXPECT_TRUE(attack.GetSequences().IsEmpty()); // no attack sequence is left running
}

TEST_F(AttackBehaviourTest, StoppingAnAttackingAllyPutsItBackToIdle) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(1.5f, 0.5f, 0.4f, 3.f);
    Step(3);
    ASSERT_EQ(archer.GetState(), CombatUnit_Ally::State::ATTACK);
    archer.Stop();
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
    EXPECT_TRUE(archer.GetModel()->IsTriggerSet("Idle"));
    Step(300);
    EXPECT_EQ(archer.GetAttack()->GetCount(), 0);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
}

TEST_F(AttackBehaviourTest, ADeadAllyAttacksNoMore) {
    CombatUnit_Ally& archer = ArcherFacingEnemy(0.5f, 0.3f, 0.4f, 3.f);
    StepToFirstAttack(archer);
    Step(60);
    const int hitsBefore = archer.GetAttack()->GetCount();
    ASSERT_GT(hitsBefore, 0);
    archer.TakeDamage(nullptr, 1000.f, false);
    ASSERT_FALSE(archer.IsAlive());
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
    EXPECT_TRUE(archer.GetAttack()->GetSequences().IsEmpty());
    // The enemy is still in range, yet the dead ally neither hits nor starts a new attack.
    Step(300);
    EXPECT_EQ(archer.GetAttack()->GetCount(), hitsBefore);
    EXPECT_EQ(archer.GetState(), CombatUnit_Ally::State::WAIT);
}

TEST_F(AttackBehaviourTest, AnAllyRoutesEachStatToTheSheetThatUsesIt) {
    CombatUnit_Ally& archer = SpawnArcher({0, 0, 0}, {});
    CombatUnit_AttackBehaviour& attack = *archer.GetAttack();
    struct Case {
        StatName stat;
        bool onAlly;
        bool onAttack;
    };
    const Case cases[] = {
        {Stats::c_Damage, true, false},    {Stats::c_CritChance, true, false},
        {Stats::c_SlowPower, true, false}, {Stats::c_AllyUnitIndex, true, false},
        {Stats::c_Cooldown, false, true},  {Stats::c_Range, true, true},
        {Stats::c_Speed, false, false},    {Stats::c_ILCReward, false, false},
    };
    for (const Case& entry : cases) {
        archer.ApplyStatModifier(entry.stat, 7.f, ModifierType::OVERRIDE);
        EXPECT_EQ(archer.HasStat(entry.stat), entry.onAlly) << entry.stat.Text();
        EXPECT_EQ(attack.HasStat(entry.stat), entry.onAttack) << entry.stat.Text();
    }
    // Both team indexes reach the behaviour through Play.
    EXPECT_EQ(attack.GetStat(Stats::c_AllyTeamIndex), 0.f);
    EXPECT_EQ(attack.GetStat(Stats::c_EnemyTeamIndex), 1.f);

    // Temporary modifiers land on both, whatever the stat.
    archer.ApplyTempStatModifier(Stats::c_Cooldown, 42, 2.f, ModifierType::MULTIPLIER);
    archer.ApplyTempStatModifier(Stats::c_Damage, 42, 2.f, ModifierType::MULTIPLIER);
    EXPECT_EQ(attack.GetStat(Stats::c_Cooldown), 14.f);
    EXPECT_EQ(archer.GetStat(Stats::c_Damage), 14.f);
    archer.UnapplyTempStatModifier(Stats::c_Cooldown, 42);
    EXPECT_EQ(attack.GetStat(Stats::c_Cooldown), 7.f);
}

} // namespace
} // namespace game
