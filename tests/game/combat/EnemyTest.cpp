/*
 * Runs single enemies against stationary team 0 units in a scene stepped frame by frame, and
 * checks the state, position, model triggers and playing behaviours after chosen frame counts. An
 * enemy searches in WAIT, approaches in MOVE, strikes in ATTACK and ends in DIE; a hit while
 * moving sends it back to searching. The movement and attack behaviours keep stats of their own,
 * which the enemy fills when a stat is applied to it. Expected distances follow from speed times
 * frames at 60 per second, so changing a spawn value means working out the frame counts again.
 */
#include "AttackSceneFixture.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using State = CombatUnit_Enemy::State;

/// Enemies choosing, approaching and attacking units of the player's team, and dying.
class EnemyTest : public AttackSceneTest {
protected:
    /// A slinger (no aim shape: its aim point lies straight above its position) at that depth.
    CombatUnit_Enemy& Slinger(float _Z, float _Speed, float _Range) {
        // Spawned for team 1 with 50 life, which the tests below count on: a hit of 1 leaves it
        // alive and a hit of 60 kills it.
        return Spawn<CombatUnit_Enemy>("Enemy_Slinger", "Model_Slinger", {0, 0, _Z},
                                       {{Stats::c_TotalLife, 50},
                                        {Stats::c_Cooldown, 1},
                                        {Stats::c_Range, _Range},
                                        {Stats::c_Speed, _Speed},
                                        {Stats::c_Damage, 1}},
                                       1);
    }
    // Team 0, so slingers choose it. Its 1e6 life outlasts a slinger's hits of 1; the test that
    // needs it dead deals 2e6.
    CombatUnit& PlayerUnit(float _Z) { return AddUnit<CombatUnit>({0, 0, _Z}, 0, 1e6f); }
};

// The distance of 2 is already within the range of 3, so the first frame goes straight from
// searching to attacking. A "Row" count of 0 shows that no approach was begun and then cut short.
TEST_F(EnemyTest, ATargetAlreadyInRangeIsAttackedWithoutMoving) {
    PlayerUnit(0.f);
    CombatUnit_Enemy& enemy = Slinger(2.f, 3.f, 3.f);
    Step();
    EXPECT_EQ(enemy.GetState(), State::ATTACK);
    EXPECT_EQ(enemy.GetTransform().GetPosition().z, 2.f);
    EXPECT_EQ(enemy.GetModel()->GetTriggerCount("Row"), 0);
    EXPECT_TRUE(enemy.GetAttack()->IsPlaying());
}

TEST_F(EnemyTest, AnEnemyMovesAlongZTowardsItsTargetAndFacesThatWay) {
    struct Case {
        float startZ;
        float direction;
    };
    // One case starts on each side of the target, so both the sign of the movement and the facing
    // are covered.
    for (const Case entry : {Case{5.f, -1.f}, Case{-5.f, 1.f}}) {
        CombatUnit& target = PlayerUnit(0.f);
        target.GetTransform().SetPosition({3.f, 0.f, 0.f}); // the enemy's x never changes
        CombatUnit_Enemy& enemy = Slinger(entry.startZ, 2.f, 1.f);
        Step(30); // 30 frames of movement at 2 per second, from the search frame on
        EXPECT_EQ(enemy.GetState(), State::MOVE);
        // 30 frames are 0.5 s, and at speed 2 that is 1 unit: from 5 to 4, or from -5 to -4.
        EXPECT_NEAR(enemy.GetTransform().GetPosition().z, entry.startZ + entry.direction * 1.f, 1e-3f);
        EXPECT_EQ(enemy.GetTransform().GetPosition().x, 0.f);
        const glm::vec3 forward = enemy.GetTransform().Forward();
        EXPECT_NEAR(forward.z, entry.direction, 1e-5f);
        EXPECT_EQ(enemy.GetModel()->GetTriggerCount("Row"), 1); // once per approach
        // It stops 0.05 inside its range and attacks.
        ASSERT_TRUE(StepUntil([&] { return enemy.GetState() == State::ATTACK; }, 300));
        // Range 1 less 0.05 gives 0.95, with a tolerance of one frame's travel (2 / 60). The
        // target stands 3 aside in x, more than the whole range, so the attack can start only
        // because reach is measured along z.
        EXPECT_NEAR(std::abs(enemy.GetTransform().GetPosition().z), 0.95f, 2.f / 60.f);
        // Both units go, and one frame passes, before the next case spawns its own pair, so
        // neither case can pick up the other's units.
        Scene().Destroy(enemy.GetGameObject());
        Scene().Destroy(target.GetGameObject());
        Step();
    }
}

TEST_F(EnemyTest, AHitWhileMovingDropsTheTargetAndTheNextFrameChoosesTheNearest) {
    CombatUnit& far = PlayerUnit(0.f);
    CombatUnit_Enemy& enemy = Slinger(10.f, 1.f, 1.f);
    Step(5);
    ASSERT_EQ(enemy.GetState(), State::MOVE);
    ASSERT_EQ(enemy.GetTargetUnit(), &far);
    // Counted before the hit because the trigger may already have been set while spawning; the
    // check below is on the increase.
    const int idleBefore = enemy.GetModel()->GetTriggerCount("Idle");

    // After 5 frames the enemy is near z = 9.9, so this unit is about 1.9 away. That is nearer
    // than the first target yet still outside the range of 1, which makes the next state MOVE and
    // not ATTACK.
    CombatUnit& near = PlayerUnit(8.f);
    enemy.TakeDamage(nullptr, 1.f, false);
    EXPECT_EQ(enemy.GetState(), State::WAIT);
    EXPECT_EQ(enemy.GetTargetUnit(), nullptr);
    EXPECT_EQ(enemy.GetModel()->GetTriggerCount("Idle"), idleBefore + 1);
    EXPECT_FALSE(enemy.GetModel()->IsTriggerSet("Row"));
    EXPECT_TRUE(enemy.GetMove()->IsPlaying()); // waiting does not stop the approach

    // The hit only clears the target. The new choice comes with the following frame's search,
    // which also has to hand the new target to the movement already playing.
    Step();
    EXPECT_EQ(enemy.GetState(), State::MOVE);
    EXPECT_EQ(enemy.GetTargetUnit(), &near);
    EXPECT_EQ(enemy.GetMove()->GetTargetUnit(), &near);
}

// The target is 10 away with a range of 1, so at speed 0 it is never reached. Two seconds in MOVE
// show that the enemy has no timeout; the target's death is what releases it.
TEST_F(EnemyTest, WithoutSpeedAnEnemyStaysMovingUntilItsTargetDies) {
    CombatUnit& target = PlayerUnit(0.f);
    CombatUnit_Enemy& enemy = Slinger(10.f, 0.f, 1.f);
    Step(120);
    EXPECT_EQ(enemy.GetState(), State::MOVE);
    EXPECT_EQ(enemy.GetTransform().GetPosition().z, 10.f);

    // More than the target's 1e6 life, so one hit kills it. The enemy notices on its next frame,
    // ends the approach and returns to WAIT.
    target.TakeDamage(nullptr, 2e6f, false);
    Step();
    EXPECT_EQ(enemy.GetState(), State::WAIT);
    EXPECT_FALSE(enemy.GetMove()->IsPlaying());
    Step(10);
    EXPECT_EQ(enemy.GetState(), State::WAIT); // nobody left: it keeps searching
}

TEST_F(EnemyTest, ADyingEnemyReportsOnceAndIsRemovedAfterItsDelayEvenWhenTheChapterEnds) {
    GameManager& gameManager = AddGameManager();
    PlayerUnit(0.f);
    CombatUnit_Enemy& enemy = Slinger(2.f, 1.f, 3.f);
    Step(3);
    ASSERT_EQ(enemy.GetState(), State::ATTACK);
    // The handle turns false once the enemy is removed. After that the plain reference must not be
    // used, which is why the delay is also copied out beforehand.
    const engine::Ref<CombatUnit_Enemy> handle(enemy);
    const float deathDelay = enemy.GetDeathDelay();
    // Guarantees that the enemy still exists after the 20 frames (a third of a second) stepped
    // before the chapter ends.
    ASSERT_GT(deathDelay, 0.5f);

    enemy.TakeDamage(nullptr, 60.f, false);
    const double deathTime = Now();
    // A second lethal hit on a unit that is already dying: the death count must stay at 1.
    enemy.TakeDamage(nullptr, 60.f, false);
    EXPECT_EQ(m_Deaths, 1);
    EXPECT_EQ(enemy.GetState(), State::DIE);
    EXPECT_TRUE(enemy.GetModel()->IsTriggerSet("Die"));
    EXPECT_FALSE(enemy.GetAttack()->IsPlaying());

    Step(20);
    gameManager.onGameFinished.Raise(); // every unit stops; the death goes on
    EXPECT_FALSE(enemy.IsPlaying());
    // 200 frames are about 3.3 s, an upper limit for the wait. The time measured below must match
    // the delay to within two frames.
    ASSERT_TRUE(StepUntil([&] { return !handle; }, 200));
    EXPECT_NEAR(Now() - deathTime, deathDelay, 2 * c_Frame);
    EXPECT_EQ(m_Deaths, 1);
}

// Stop leaves the state at MOVE, so the state alone does not tell whether an enemy is advancing;
// the movement's IsPlaying does. At speed 1 the 30 frames would otherwise carry it 0.5 further.
TEST_F(EnemyTest, StoppingKeepsAnApproachingEnemyInItsStateAndEndsItsApproach) {
    PlayerUnit(0.f);
    CombatUnit_Enemy& enemy = Slinger(10.f, 1.f, 1.f);
    Step(3);
    enemy.Stop();
    EXPECT_EQ(enemy.GetState(), State::MOVE);
    EXPECT_FALSE(enemy.GetMove()->IsPlaying());
    const float z = enemy.GetTransform().GetPosition().z;
    Step(30);
    EXPECT_EQ(enemy.GetTransform().GetPosition().z, z);
}

TEST_F(EnemyTest, AnEnemyRoutesEachStatToTheSheetThatUsesIt) {
    CombatUnit_Enemy& enemy = Slinger(10.f, 1.f, 1.f);
    CombatUnit_MoveBehaviour& move = *enemy.GetMove();
    CombatUnit_AttackBehaviour& attack = *enemy.GetAttack();
    struct Case {
        StatName stat;
        bool onEnemy;
        bool onMove;
        bool onAttack;
    };
    // Range is the one stat listed for two sheets: the movement needs it to know where to stop,
    // the attack to know what it reaches. The critical chance must end up on none of the three.
    const Case cases[] = {
        {Stats::c_ILCReward, true, false, false}, {Stats::c_Damage, true, false, false},
        {Stats::c_Speed, false, true, false},     {Stats::c_Range, false, true, true},
        {Stats::c_Cooldown, false, false, true},  {Stats::c_CritChance, false, false, false},
    };
    for (const Case& entry : cases) {
        enemy.ApplyStatModifier(entry.stat, 1.f, ModifierType::OVERRIDE);
        EXPECT_EQ(enemy.HasStat(entry.stat), entry.onEnemy) << entry.stat.Text();
        EXPECT_EQ(move.HasStat(entry.stat), entry.onMove) << entry.stat.Text();
        EXPECT_EQ(attack.HasStat(entry.stat), entry.onAttack) << entry.stat.Text();
    }
    // The slinger was spawned for team 1, so its attack has 1 as the ally team and the enemy
    // itself has 0 as the opposing one.
    EXPECT_EQ(attack.GetStat(Stats::c_AllyTeamIndex), 1.f);
    EXPECT_EQ(enemy.GetStat(Stats::c_EnemyTeamIndex), 0.f);
    // Temporary modifiers stay on the enemy's own sheet; the move behaviour ignores them.
    enemy.ApplyTempStatModifier(Stats::c_Speed, 3, 5.f, ModifierType::MULTIPLIER);
    // Had the modifier counted, the speed of 1 would read 5.
    move.ApplyTempStatModifier(Stats::c_Speed, 3, 5.f, ModifierType::MULTIPLIER);
    EXPECT_EQ(move.GetStat(Stats::c_Speed), 1.f);
}

TEST_F(EnemyTest, AnAimShapeGivesTheEnemyItsAimPoint) {
    CombatUnit_Enemy& raider = Spawn<CombatUnit_Enemy>("Enemy_Raider", "Model_Raider", {0, 0, 10}, {}, 1);
    // A sphere of radius 0.6 around a point 0.8 above the enemy, seen from far in front.
    const glm::vec3 aim = raider.GetTarget({0, 0.8f, 0});
    // The source is level with the sphere's centre, so the aim point moves along z alone: 10 - 0.6
    // = 9.4, with the height left at 0.8.
    EXPECT_NEAR(aim.z, 9.4f, 1e-4f);
    EXPECT_NEAR(aim.y, 0.8f, 1e-4f);
}

} // namespace
} // namespace game
