/*
 * Builds a raft unit in an empty stretch of scene and checks where attackers aim at it, how it
 * sails to enemies, and in which order it handles hits and death. The raft chooses the target and
 * holds the state, while a separate movement component on the same object carries the speed, the
 * range and the actual sailing. MakeRaft wires the two together and starts them; the tests then
 * add enemies and step frames. The last test covers the base, whose scale pulses when it is hit.
 */
#include "CombatSceneFixture.h"
#include "game/combat/CombatUnit_Base.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/combat/CombatUnit_Raft.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace game {
namespace {

/// The raft's combat unit on an object with its movement and a plank container, sailing for team 0.
class RaftUnitTest : public CombatSceneTest {
protected:
    CombatUnit_Raft& MakeRaft(const std::vector<glm::vec3>& _Slots = {}) {
        engine::GameObject& object = Scene().CreateGameObject("Raft");
        CombatUnit_MoveBehaviour& move = object.AddComponent<CombatUnit_MoveBehaviour>();
        CombatUnit_Raft& raft = object.AddComponent<CombatUnit_Raft>();
        engine::GameObject& slots = Scene().CreateGameObject("Slots", &object.GetTransform());
        for (const glm::vec3& position : _Slots) {
            // Each position is local to the slot container. As the raft and the container stay at
            // the origin here, it is also the world position.
            Scene().CreateGameObject("Slot", &slots.GetTransform()).GetTransform().SetLocalPosition(position);
        }
        // The movement and the container are handed over before Init, and the stats follow it.
        // Speed and range are applied to the raft but end up on the movement, so that link must
        // already exist.
        raft.SetParts(&move, &slots.GetTransform());
        raft.SetHeight(2.f);
        raft.Init();
        raft.ApplyStatModifier(Stats::c_TotalLife, 1000.f, ModifierType::OVERRIDE);
        raft.ApplyStatModifier(Stats::c_Speed, 6.f, ModifierType::OVERRIDE);
        raft.ApplyStatModifier(Stats::c_Range, 5.f, ModifierType::OVERRIDE);
        raft.Play(0, 1, {}, {});
        return raft;
    }
};

TEST_F(RaftUnitTest, WithoutPlanksItIsAimedAtItsOwnMiddle) {
    CombatUnit_Raft& raft = MakeRaft();
    // Half the height of 2 set in MakeRaft gives y = 1; the source's position plays no part.
    EXPECT_EQ(raft.GetTarget({0.f, 0.f, 50.f}), glm::vec3(0.f, 1.f, 0.f));
}

TEST_F(RaftUnitTest, AttackersAimAtTheNearestPlankAndTheFirstOnATie) {
    CombatUnit_Raft& raft = MakeRaft({{-1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 3.f}});
    // From z = -10 the first two planks are equally far (the root of 101, about 10.05) and the
    // third is 13 away, so the order of the slots decides. From z = 10 the third is nearest at 7.
    EXPECT_EQ(raft.GetTarget({0.f, 0.f, -10.f}), glm::vec3(-1.f, 0.f, 0.f));
    EXPECT_EQ(raft.GetTarget({0.f, 0.f, 10.f}), glm::vec3(0.f, 0.f, 3.f));
}

TEST_F(RaftUnitTest, SpeedAndRangeLiveOnlyOnTheMovement) {
    CombatUnit_Raft& raft = MakeRaft();
    EXPECT_FALSE(raft.HasStat(Stats::c_Speed));
    EXPECT_FALSE(raft.HasStat(Stats::c_Range));
    EXPECT_EQ(raft.GetMove()->GetStat(Stats::c_Speed), 6.f);
    EXPECT_EQ(raft.GetMove()->GetStat(Stats::c_Range), 5.f);
}

TEST_F(RaftUnitTest, SailsToTheNearestEnemyUntilItIsInRange) {
    CombatUnit_Raft& raft = MakeRaft();
    AddUnit({0.f, 0.f, 30.f}, 1);
    m_Engine.StepFrames(1);
    EXPECT_EQ(raft.GetState(), CombatUnit_Raft::State::MOVE);
    // Reaching z = 25.05 at speed 6 takes about 4.2 s, so 10 s are ample. The tolerance of 0.15
    // allows for a frame's travel of 0.1.
    m_Engine.StepFrames(600);
    // Within reach the raft keeps choosing and arriving at once, without moving on.
    const float z = raft.GetTransform().GetPosition().z;
    EXPECT_NEAR(z, 30.f - 5.f + 0.05f, 0.15f);
    m_Engine.StepFrames(60);
    EXPECT_NEAR(raft.GetTransform().GetPosition().z, z, 1e-4f);
}

TEST_F(RaftUnitTest, ANearerEnemyIsTakenUpOnlyAfterMoreThanASecondOfSailing) {
    CombatUnit_Raft& raft = MakeRaft();
    CombatUnit& far = AddUnit({0.f, 0.f, 200.f}, 1);
    m_Engine.StepFrames(1);
    ASSERT_EQ(raft.GetMove()->GetTargetUnit(), &far);
    CombatUnit& near = AddUnit({0.f, 0.f, 60.f}, 1);
    // Makes 59 frames in all, just under a second of sailing; the next 4 bring it to 63 and past
    // the limit. By then the raft has covered about 6 units, so it is still out of range of both
    // enemies and the switch comes from the timer alone.
    m_Engine.StepFrames(58);
    EXPECT_EQ(raft.GetMove()->GetTargetUnit(), &far);
    m_Engine.StepFrames(4);
    EXPECT_EQ(raft.GetMove()->GetTargetUnit(), &near);
}

TEST_F(RaftUnitTest, AHitWhileSailingMakesItWaitAndChooseAgain) {
    CombatUnit_Raft& raft = MakeRaft();
    CombatUnit& enemy = AddUnit({0.f, 0.f, 50.f}, 1);
    m_Engine.StepFrames(2);
    ASSERT_EQ(raft.GetState(), CombatUnit_Raft::State::MOVE);
    // The target is dropped even though the attacker is that very target. With just one enemy
    // about, the next frame's search finds it again.
    raft.TakeDamage(&enemy, 10.f, false);
    EXPECT_EQ(raft.GetState(), CombatUnit_Raft::State::WAIT);
    EXPECT_EQ(raft.GetTargetUnit(), nullptr);
    m_Engine.StepFrames(1);
    EXPECT_EQ(raft.GetState(), CombatUnit_Raft::State::MOVE);
    EXPECT_EQ(raft.GetTargetUnit(), &enemy);
}

TEST_F(RaftUnitTest, WithNoEnemyItWaits) {
    CombatUnit_Raft& raft = MakeRaft();
    m_Engine.StepFrames(30);
    EXPECT_EQ(raft.GetState(), CombatUnit_Raft::State::WAIT);
    // Compared exactly: without a target the raft must not drift at all.
    EXPECT_EQ(raft.GetTransform().GetPosition(), glm::vec3(0.f));
}

TEST_F(RaftUnitTest, ALethalHitReportsTheDeathBeforeTheMovementStopsAndTheStateChanges) {
    CombatUnit_Raft& raft = MakeRaft();
    AddUnit({0.f, 0.f, 50.f}, 1);
    m_Engine.StepFrames(2);
    std::vector<std::string> seen;
    // The movement and the state are read inside the callback, because after TakeDamage returns
    // both have already changed. The state is noted as a number, so the expected text depends on
    // the order of the values in State.
    raft.onDie.Join(engine::Callback<CombatUnit&>::Make(this, "die", [&](CombatUnit&) {
        seen.push_back(std::string("die moving=") + (raft.GetMove()->IsPlaying() ? "yes" : "no") +
                       " state=" + std::to_string(static_cast<int>(raft.GetState())));
    }));
    int refreshes = 0;
    // Joined only after the setup, so the counter starts with the lethal hit.
    raft.onRefreshLife.Join(engine::Callback<>::Make(this, "life", [&] { ++refreshes; }));
    raft.TakeDamage(nullptr, 5000.f, false);
    // Exactly one entry is allowed, so this also proves that the death is reported once.
    EXPECT_THAT(seen, testing::ElementsAre("die moving=yes state=1"));
    EXPECT_FALSE(raft.GetMove()->IsPlaying());
    EXPECT_EQ(raft.GetState(), CombatUnit_Raft::State::DIE);
    EXPECT_EQ(refreshes, 1);
    // Dead, it still announces hits that change nothing.
    raft.TakeDamage(nullptr, 5.f, false);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(RaftUnitTest, BasePulsesAgainFromTheStartOnEveryHit) {
    engine::GameObject& object = Scene().CreateGameObject("Base");
    CombatUnit_Base& base = object.AddComponent<CombatUnit_Base>();
    // A pulse lasts 0.5 s and falls from a scale of 1.5 back to 1 in a straight line.
    base.SetPulse(0.5f, 1.5f, engine::Curve::Linear());
    base.ApplyStatModifier(Stats::c_TotalLife, 100.f, ModifierType::OVERRIDE);
    base.Play(0, 1, {}, {});
    base.TakeDamage(nullptr, 1.f, false);
    m_Engine.StepFrames(15);
    // 15 frames are half of the pulse, so the scale is about 1.25.
    EXPECT_LT(object.GetTransform().GetLocalScale().x, 1.3f);
    base.TakeDamage(nullptr, 1.f, false);
    // No frame has passed since the second hit: the jump back to 1.5 happens within TakeDamage.
    EXPECT_NEAR(object.GetTransform().GetLocalScale().x, 1.5f, 0.02f);
    // The new pulse runs its whole half second again.
    m_Engine.StepFrames(27);
    // 27 frames are 0.45 s, leaving about 1.05. Had the first pulse simply run on, it would have
    // ended after 15. The 4 frames that follow pass the half second, and the scale must then be
    // exactly 1.
    EXPECT_GT(object.GetTransform().GetLocalScale().x, 1.f);
    m_Engine.StepFrames(4);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), glm::vec3(1.f));
}

} // namespace
} // namespace game
