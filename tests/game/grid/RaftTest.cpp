/*
 * Checks the raft grid from slot keys and plank placement to foam, equipping and the break-up
 * after death. Tests that need a raft go through Build, which registers a small scene, loads it at
 * once and hands back the raft its callback made. Slots do not exist until CreateSlot is called,
 * so tests create them before looking them up, and OnGameLoaded runs before the combat unit is
 * examined.
 */
#include "game/grid/Raft.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/content/GameContent.h"
#include "game/grid/RaftSlot.h"
#include "game/grid/RaftValues.h"
#include "support/GameFixture.h"

#include <cmath>
#include <vector>

namespace {

using game::Raft;

/// The game's raft from the content in a small scene, with a combat registry.
class RaftTest : public testing_support::GameFixture {
protected:
    // The values are stored in the fixture first because the scene callback reads them from there
    // and tests compare results with them later. Returning the raft relies on LoadSceneNow running
    // the callback before it returns, as m_Raft is null until then.
    Raft& Build(game::RaftValues _Values) {
        m_Values = std::move(_Values);
        m_Engine.Context().scenes.Register("RaftTest", [this](engine::Scene& _Scene) {
            _Scene.CreateGameObject("CombatManager").AddComponent<game::CombatManager>();
            m_Raft = &game::CreateRaft(_Scene, m_Values);
            m_Raft->GetGameObject().SetActive(true);
        });
        m_Engine.Context().LoadSceneNow("RaftTest");
        return *m_Raft;
    }
    Raft& BuildFromContent() { return Build(game::Content().gameScene.m_Raft); }

    game::RaftValues m_Values;
    Raft* m_Raft = nullptr;
};

TEST_F(RaftTest, SlotKeysJoinColumnAndRow) {
    EXPECT_EQ(Raft::GetSlotKey({0, 0}), 0);
    EXPECT_EQ(Raft::GetSlotKey({1, 0}), 1000);
    EXPECT_EQ(Raft::GetSlotKey({0, 7}), 7);
    // The key is column times 1000 plus row: column 2, row 3 gives 2 * 1000 + 3 = 2003.
    EXPECT_EQ(Raft::GetSlotKey({2, 3}), 2003);
}

TEST_F(RaftTest, PlanksAreLaidFromTheCornerAlongTheStream) {
    Raft& raft = BuildFromContent();
    raft.CreateSlot({1, 2});
    raft.CreateSlot({2, 2});
    raft.CreateSlot({1, 3});
    const glm::vec3 corner = m_Values.m_TopLeftCorner;
    const float size = m_Values.m_Settings.m_SlotSize;
    // Columns add to x and rows subtract from z, and the corner's y serves as the world z. Slot
    // {2, 2} therefore lies two slot sizes from the corner on both axes.
    EXPECT_EQ(raft.GetSlot({2, 2})->GetTransform().GetLocalPosition(),
              glm::vec3(corner.x + 2.f * size, 0.f, corner.y - 2.f * size));
    EXPECT_EQ(raft.GetSlot({1, 3})->GetTransform().GetLocalPosition(),
              glm::vec3(corner.x + size, 0.f, corner.y - 3.f * size));
    // Keys come in creation order, not sorted: 1003 was laid last and stays behind 2002.
    EXPECT_EQ(raft.GetSlotKeys(), (std::vector<int>{1002, 2002, 1003}));
    ASSERT_NE(raft.GetSlot({1, 2})->GetFoam(), nullptr);
    EXPECT_NE(raft.GetSlot({1, 2})->GetTrail(), nullptr);
}

TEST_F(RaftTest, WithoutFoamTemplatesAPlankHasNoneAndExplodesWithoutShrinking) {
    // A copy is edited, so the shared content keeps its foam templates.
    game::RaftValues values = game::Content().gameScene.m_Raft;
    values.m_Settings.m_FoamPrefab.clear();
    values.m_Settings.m_FoamTrailPrefab.clear();
    Raft& raft = Build(values);
    raft.CreateSlot({0, 0});
    game::RaftSlot& slot = *raft.GetSlot({0, 0});
    EXPECT_EQ(slot.GetFoam(), nullptr);
    EXPECT_EQ(slot.GetTrail(), nullptr);
    slot.Explode();
    // No frame is stepped here: without foam to shrink, the model is hidden within Explode itself
    // and no sequence is left running.
    EXPECT_FALSE(slot.GetModel()->IsActiveSelf());
    EXPECT_TRUE(slot.GetSequences().IsEmpty());
}

TEST_F(RaftTest, FoamShrinksToAThousandthBeforeItGoes) {
    Raft& raft = BuildFromContent();
    raft.CreateSlot({0, 0});
    game::RaftSlot& slot = *raft.GetSlot({0, 0});
    engine::Ref<engine::GameObject> foam = slot.GetFoam();
    slot.Explode();
    // The last scale the foam shows before it is destroyed is a thousandth of its own.
    float lastScale = foam->GetTransform().GetLocalScale().x;
    // The reference turns false once the foam is destroyed, which ends the loop. The scale is read
    // before each step because the step may destroy the object, and the 600-frame cap turns foam
    // that never goes into a failure instead of a hang.
    for (int frame = 0; frame < 600 && foam; ++frame) {
        lastScale = foam->GetTransform().GetLocalScale().x;
        m_Engine.StepFrames(1);
    }
    EXPECT_NEAR(lastScale, 0.001f, 1e-5f);
    EXPECT_FALSE(foam);
}

TEST_F(RaftTest, EquippingNoneClearsThePlankWithoutAnEffect) {
    Raft& raft = BuildFromContent();
    raft.CreateSlot({0, 0});
    // Counted after the plank is laid, so an equal count later means that equipping null spawned
    // nothing.
    const int objects = m_Engine.GetScene()->GetObjectCount();
    raft.EquipUnit({0, 0}, nullptr, false);
    EXPECT_FALSE(raft.GetSlot({0, 0})->IsBusy());
    EXPECT_EQ(raft.GetUnit({0, 0}), nullptr);
    EXPECT_EQ(m_Engine.GetScene()->GetObjectCount(), objects);
}

TEST_F(RaftTest, TheFightGivesTheRaftItsLifeFromTheSkillTree) {
    Raft& raft = BuildFromContent();
    raft.OnGameLoaded();
    const game::CombatUnit_Raft& unit = *raft.GetCombatUnit();
    EXPECT_EQ(unit.GetStat(game::Stats::c_TotalLife), 1300.f);
    EXPECT_EQ(unit.GetStat(game::Stats::c_Life), 1300.f);
    EXPECT_TRUE(unit.IsPlaying());
    EXPECT_EQ(unit.GetMove()->GetStat(game::Stats::c_Speed), m_Values.m_Settings.m_Speed);
}

TEST_F(RaftTest, DeathReportsThenBreaksThePlanksUpOneAfterAnother) {
    game::RaftValues values = game::Content().gameScene.m_Raft;
    // Equal ends take the randomness out of the delay between planks, so the frame counts below
    // are predictable.
    values.m_Settings.m_ExplodeDurationRange = {0.5f, 0.5f};
    Raft& raft = Build(values);
    for (int column = 0; column < 3; ++column) {
        raft.CreateSlot({column, 0});
    }
    raft.OnGameLoaded();
    int deaths = 0;
    raft.onDead.Join(engine::Callback<>::Make(this, "dead", [&] { ++deaths; }));
    // The damage is far above the raft's life, so one hit kills. The report and the first plank's
    // explosion both happen inside this call, before any frame is stepped.
    raft.GetCombatUnit()->TakeDamage(nullptr, 1e6f, false);
    EXPECT_EQ(deaths, 1);
    const auto exploded = [&](int _Column) {
        return !raft.GetSlot({_Column, 0})->GetModel()->IsActiveSelf();
    };
    EXPECT_TRUE(exploded(0));
    EXPECT_FALSE(exploded(1));
    // Plank 1 must be gone after 31 steps with plank 2 still whole; plank 2 follows by step 61.
    m_Engine.StepFrames(31);
    EXPECT_TRUE(exploded(1));
    EXPECT_FALSE(exploded(2));
    m_Engine.StepFrames(30);
    EXPECT_TRUE(exploded(2));
}

} // namespace
