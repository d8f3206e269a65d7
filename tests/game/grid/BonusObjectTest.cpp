/*
 * Plays heal and stat bonuses through a running fight and checks what they do to the raft's life
 * and to a unit's damage. A test starts the fight, deals a bonus built from one of the fixture's
 * kinds, drags it to a cell with the pointer, then steps frames and reads stats from the raft. The
 * reading taken before the bonus acts is the baseline, so expectations are differences and not
 * absolute stats. The merge-level arithmetic for stat values is checked on its own, without a
 * scene.
 */
#include "BoardSceneFixture.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/grid/GridGPObjectHealRaft.h"
#include "game/grid/GridGPObjectStatUpAround.h"
#include "game/grid/Raft.h"

#include <gtest/gtest.h>

namespace {

using testing_support::BoardSceneFixture;

/// Heal and stat bonuses in the real scene "Game", dealt on the board and dragged through the pointer.
/// The kinds are built from the content's templates with values of the test's own.
class BonusObjectTest : public BoardSceneFixture {
protected:
    /// Where the archer goes; bonuses go next to it or away from it.
    static constexpr glm::ivec2 c_UnitCell{2, 3};

    // The base set-up runs first. The numbers are picked for short tests: at 60 frames a second
    // the 0.1 s pulse takes 6 frames and the 1 s interval 60.
    void SetUp() override {
        BoardSceneFixture::SetUp();
        m_Heal.m_Key = "TestHeal";
        m_Heal.m_EntityPrefab = "GridObjectBonus_HealRaft";
        m_Heal.m_Shape = {{0, 0}};
        m_Heal.m_TickDuration = 1.f;
        m_Heal.m_TickValue = 0.05f;
        m_Heal.m_PulseDuration = 0.1f;
        m_Damage10 = StatKind("Damage10", 10.f);
        m_Damage5 = StatKind("Damage5", 5.f);
    }

    // A one-cell kind that adds _Offset to damage. With a single cell it touches just the four
    // cells beside it, so the tests can switch the bonus on and off by moving it one cell.
    static game::GridGPObjectStatUpAroundData StatKind(const std::string& _Key, float _Offset) {
        game::GridGPObjectStatUpAroundData kind;
        kind.m_Key = _Key;
        kind.m_EntityPrefab = "GridObjectBonus_StatUpDamage";
        kind.m_Shape = {{0, 0}};
        kind.m_TempStatModifiers = {{"Damage", 0, game::ModifierType::OFFSET, _Offset}};
        return kind;
    }

    /// A bonus of the kind, dealt on the board at once.
    template <class T>
    T& DealBonus(const game::GridGPObjectData& _Kind) {
        // The item has to be registered before it has a place in the row. The frames stepped
        // afterwards let it reach that place, because an item that is still gliding cannot be
        // picked up by the Drag that follows.
        game::ChoiceItem& item = *Choices().CreateObjectBonus(_Kind);
        Choices().GetBoard()->RegisterItem(item);
        Step(c_GlideFrames);
        return EntityOf<T>(item);
    }
    void Place(const game::GridGPEntity& _Entity, glm::ivec2 _Cell) {
        Drag(ScreenOf(_Entity), ScreenOf(_Cell));
    }

    // Looked up again on each call through the raft singleton, so it is usable only once the scene
    // is loaded.
    game::CombatUnit_Raft& RaftUnit() { return *game::Raft::Instance()->GetCombatUnit(); }
    float RaftLife() { return RaftUnit().GetStat(game::Stats::c_Life); }
    float TotalLife() { return RaftUnit().GetStat(game::Stats::c_TotalLife); }
    game::CombatUnit_Ally* UnitOn(glm::ivec2 _Cell) { return game::Raft::Instance()->GetUnit(_Cell); }
    // Needs a unit on the cell: UnitOn gives nullptr for an empty plank and the result is used
    // unchecked.
    float DamageOn(glm::ivec2 _Cell) { return UnitOn(_Cell)->GetStat(game::Stats::c_Damage); }

    /// The intro's first archer, placed on the unit cell.
    game::GridGPObjectUnit& PlaceArcher() {
        // Relies on the archer still being first in the row, so call it after StartFight() and
        // before anything else is dealt.
        auto& archer = EntityOf<game::GridGPObjectUnit>(*Items()[0]);
        Place(archer, c_UnitCell);
        return archer;
    }

    // Bonuses are created from references to these kinds, so they are fields that last for the
    // whole test body rather than locals of a helper.
    game::GridGPObjectHealRaftData m_Heal;
    game::GridGPObjectStatUpAroundData m_Damage10;
    game::GridGPObjectStatUpAroundData m_Damage5;
};

TEST_F(BonusObjectTest, AHealBonusWaitsForTheFirstDamageThenHealsAShareEveryInterval) {
    StartFight();
    auto& heal = DealBonus<game::GridGPObjectHealRaft>(m_Heal);
    // The reference heal would dangle if placing the bonus destroyed it, so this handle is checked
    // before heal is used again.
    const engine::Ref<game::GridGPObjectHealRaft> alive(&heal);
    Place(heal, {3, 3});
    ASSERT_TRUE(alive);
    ASSERT_TRUE(heal.IsPlaying());
    EXPECT_EQ(heal.GetRemTickTime(), 0.f) << "at full life the countdown waits at 0";
    // Two seconds, or two full intervals, pass without damage, and life must not rise above the
    // total.
    Step(120);
    EXPECT_EQ(RaftLife(), TotalLife());

    RaftUnit().TakeDamage(nullptr, 500.f, false);
    // Read back after the hit instead of computed as total minus 500, so the expectations do not
    // depend on how much of the damage gets through.
    const float hurt = RaftLife();
    // The first heal comes right after the pulse (0.1 s), then one every second: 5 % of total life.
    Step(8);
    // 8 frames are about 0.13 s: past the 0.1 s pulse and well short of the second heal.
    EXPECT_FLOAT_EQ(RaftLife(), hurt + 0.05f * TotalLife());
    EXPECT_FLOAT_EQ(heal.GetTransform().GetLocalScale().x, 1.f);
    // 68 frames since the hit are about 1.13 s, so the heal due at 1.1 s has come and the one at
    // 2.1 s has not: two shares of 5 % make 10 %.
    Step(60);
    EXPECT_FLOAT_EQ(RaftLife(), hurt + 0.10f * TotalLife());
}

TEST_F(BonusObjectTest, EachMergeLevelDoublesTheHealShare) {
    StartFight();
    auto& heal = DealBonus<game::GridGPObjectHealRaft>(m_Heal);
    // Two levels double the share twice: 0.05 to 0.1 to 0.2. The level is set while the bonus is
    // still on the board, so it must still hold after the drag to the grid.
    heal.SetMergeLevel(false, 2);
    EXPECT_FLOAT_EQ(heal.GetHealShare(), 0.2f);
    Place(heal, {3, 3});
    RaftUnit().TakeDamage(nullptr, 600.f, false);
    const float hurt = RaftLife();
    Step(8);
    EXPECT_FLOAT_EQ(RaftLife(), hurt + 0.2f * TotalLife());
}

TEST_F(BonusObjectTest, AHealBonusStopsOffTheGridAndWhenTheChapterEnds) {
    StartFight();
    auto& heal = DealBonus<game::GridGPObjectHealRaft>(m_Heal);
    EXPECT_FALSE(heal.IsPlaying()) << "on the board";
    Place(heal, {3, 3});
    ASSERT_TRUE(heal.IsPlaying());
    // Raised by hand, as no chapter is played to its end here. The bonus was seen playing just
    // before, so the stop can only come from this event.
    game::GameManager::Instance()->onGameFinished.Raise();
    EXPECT_FALSE(heal.IsPlaying());
    const float life = RaftLife();
    Step(180);
    EXPECT_EQ(RaftLife(), life);
}

// Each row gives type, base value, merge level and expected value. An OFFSET of 10 at level 3 is
// 10 * 2 * 2 * 2 = 80, and a MULTIPLIER of 1.2 at level 1 is 1.2 * 1.2 = 1.44. OVERRIDE and
// OFFSET_PERCENT keep their value at level 2.
TEST(StatUpAroundValueTest, AdditiveValuesDoubleAndFactorsRisePerMergeLevel) {
    struct Case {
        game::ModifierType type;
        float value;
        int level;
        float expected;
    };
    const Case cases[] = {
        {game::ModifierType::OFFSET, 10.f, 0, 10.f},         {game::ModifierType::OFFSET, 10.f, 1, 20.f},
        {game::ModifierType::OFFSET, 10.f, 3, 80.f},         {game::ModifierType::MULTIPLIER, 1.2f, 0, 1.2f},
        {game::ModifierType::MULTIPLIER, 1.2f, 1, 1.44f},    {game::ModifierType::OVERRIDE, 5.f, 2, 5.f},
        {game::ModifierType::OFFSET_PERCENT, 0.1f, 2, 0.1f},
    };
    for (const Case& test : cases) {
        // Compared with a tolerance because 1.2 has no exact float form, so its product need not
        // equal the literal 1.44.
        EXPECT_NEAR(game::StatUpAroundValue(test.type, test.value, test.level), test.expected, 1e-5f)
            << game::ModifierTypeName(test.type) << " level " << test.level;
    }
}

TEST_F(BonusObjectTest, AStatBonusRaisesTheUnitsItTouchesUntilItIsMovedAway) {
    StartFight();
    game::GridGPObjectUnit& archer = PlaceArcher();
    // Taken with the archer placed but no bonus on the grid, so later differences come from the
    // bonus alone.
    const float base = DamageOn(c_UnitCell);
    auto& bonus = DealBonus<game::GridGPObjectStatUpAround>(m_Damage10);

    // Held next to the archer, the bonus shows the archer's upgrade marker.
    Press(ScreenOf(bonus));
    // The drag is done in parts here, not with Place, so that the marker can be checked while the
    // pointer is still down.
    MoveHeld(ScreenOf(glm::ivec2{3, 3}));
    EXPECT_TRUE(archer.IsUpgradeShown());
    Release(ScreenOf(glm::ivec2{3, 3}));
    Step(c_GlideFrames);
    EXPECT_FALSE(archer.IsUpgradeShown());
    EXPECT_FLOAT_EQ(DamageOn(c_UnitCell), base + 10.f);

    // Merged to level 1 it gives twice as much at the next release.
    bonus.SetMergeLevel(false, 1);
    Place(bonus, {3, 4});
    EXPECT_FLOAT_EQ(DamageOn(c_UnitCell), base) << "{3, 4} does not touch {2, 3}";
    // {2, 2} shares an edge with {2, 3}, so the bonus applies again, now with 10 * 2 = 20 for
    // level 1.
    Place(bonus, {2, 2});
    EXPECT_FLOAT_EQ(DamageOn(c_UnitCell), base + 20.f);
}

TEST_F(BonusObjectTest, TwoStatBonusesEachKeepTheirOwnModifiers) {
    StartFight();
    PlaceArcher();
    const float base = DamageOn(c_UnitCell);
    auto& ten = DealBonus<game::GridGPObjectStatUpAround>(m_Damage10);
    Place(ten, {3, 3});
    auto& five = DealBonus<game::GridGPObjectStatUpAround>(m_Damage5);
    // The bonuses sit on opposite sides of the archer and both touch it: 10 + 5 = 15.
    Place(five, {1, 3});
    EXPECT_FLOAT_EQ(DamageOn(c_UnitCell), base + 15.f);
    // {1, 2} meets {2, 3} only at a corner, so the 5 is taken back while the 10 stays.
    Place(five, {1, 2});
    EXPECT_FLOAT_EQ(DamageOn(c_UnitCell), base + 10.f) << "moving one away leaves the other's";
    // The count is of bonuses on the grid, whether or not they touch a unit, so the one moved away
    // still counts.
    EXPECT_EQ(game::GridManager::Instance()->GetPlacedBonusCount(), 2);
}

} // namespace
