#include "CombatSceneFixture.h"

#include <gmock/gmock.h>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The units of a list as plain pointers, to compare with the units a test made.
std::vector<CombatUnit*> Units(const CombatManager::UnitList& _List) {
    std::vector<CombatUnit*> units;
    for (const engine::Ref<CombatUnit>& unit : _List) {
        units.push_back(unit.Get());
    }
    return units;
}

using CombatManagerTest = CombatSceneTest;

TEST_F(CombatManagerTest, AnEmptyRegistryFindsNothing) {
    EXPECT_THAT(Manager().GetUnits(1), IsEmpty());
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), nullptr);
    EXPECT_THAT(Manager().FindUnitsAround({0, 0, 0}, 1, 100.f), IsEmpty());
    EXPECT_THAT(Manager().FindDistanceOrderedUnits({0, 0, 0}, 1), IsEmpty());
}

TEST_F(CombatManagerTest, NearestIgnoresHeightsAndKeepsTheFirstRegisteredOnTies) {
    CombatUnit& high = AddUnit({3, 10, 4}, 1);
    CombatUnit& low = AddUnit({-3, 0, 4}, 1);
    AddUnit({1, 0, 1}, 0); // nearer, but of the other team

    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), &high);
    // By their true distance the low one comes first.
    EXPECT_THAT(Units(Manager().FindDistanceOrderedUnits({0, 0, 0}, 1)), ElementsAre(&low, &high));
}

TEST_F(CombatManagerTest, NearestSkipsExcludedUnits) {
    CombatUnit& near = AddUnit({1, 0, 0}, 1);
    CombatUnit& far = AddUnit({5, 0, 0}, 1);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1, {engine::Ref<CombatUnit>(near)}), &far);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1, {near, far}), nullptr);
}

TEST_F(CombatManagerTest, UnitsAroundAreStrictlyInsideTheHorizontalRadius) {
    CombatUnit& inside = AddUnit({2.999f, 50, 0}, 1);
    AddUnit({3, 0, 0}, 1);  // exactly on the radius
    AddUnit({0, 0, -3}, 1); // exactly on the radius, other axis
    CombatUnit& alsoInside = AddUnit({-1, -20, 1}, 1);
    EXPECT_THAT(Units(Manager().FindUnitsAround({0, 0, 0}, 1, 3.f)), ElementsAre(&inside, &alsoInside));
}

TEST_F(CombatManagerTest, DistanceOrderCountsAllThreeAxes) {
    CombatUnit& third = AddUnit({0, 0, 6}, 1);
    CombatUnit& first = AddUnit({1, 1, 1}, 1);
    CombatUnit& second = AddUnit({0, 5, 0}, 1);
    EXPECT_THAT(Units(Manager().FindDistanceOrderedUnits({0, 0, 0}, 1)),
                ElementsAre(&first, &second, &third));
}

// Invulnerable units are counted as the team's units but never found by a search; dead and not yet
// started units are neither.
TEST_F(CombatManagerTest, InvulnerableAndDeadUnitsAreSkippedBySearches) {
    CombatUnit& invulnerable = AddUnit({1, 0, 0}, 1);
    invulnerable.SetInvulnerable(true);
    CombatUnit& dead = AddUnit({2, 0, 0}, 1);
    dead.Die();
    AddUnit({2.5f, 0, 0}, 1, 100.f, false); // registered, not playing
    CombatUnit& target = AddUnit({4, 0, 0}, 1);

    EXPECT_THAT(Units(Manager().GetUnits(1)), ElementsAre(&invulnerable, &target));
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), &target);
    EXPECT_THAT(Units(Manager().FindUnitsAround({0, 0, 0}, 1, 10.f)), ElementsAre(&target));
    EXPECT_THAT(Units(Manager().FindDistanceOrderedUnits({0, 0, 0}, 1)), ElementsAre(&target));
    EXPECT_EQ(Manager().GetRegisteredCount(), 4);
}

TEST_F(CombatManagerTest, TeamIsTheTruncatedAllyTeamIndex) {
    CombatUnit& unit = AddUnit({0, 0, 0}, 0);
    unit.ApplyStatModifier(Stats::c_AllyTeamIndex, 1.7f, ModifierType::OVERRIDE);
    EXPECT_THAT(Units(Manager().GetUnits(1)), ElementsAre(&unit));
    unit.ApplyStatModifier(Stats::c_AllyTeamIndex, -0.5f, ModifierType::OVERRIDE);
    EXPECT_THAT(Units(Manager().GetUnits(0)), ElementsAre(&unit));
}

TEST_F(CombatManagerTest, DestroyedUnitsLeaveTheRegistry) {
    CombatUnit& gone = AddUnit({1, 0, 0}, 1);
    CombatUnit& kept = AddUnit({2, 0, 0}, 1);
    EXPECT_EQ(Manager().GetRegisteredCount(), 2);
    Scene().Destroy(gone.GetGameObject());
    m_Engine.StepFrames(1);
    EXPECT_EQ(Manager().GetRegisteredCount(), 1);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), &kept);
    // A second unregistration of a unit changes nothing.
    Manager().UnregisterUnit(kept);
    Manager().UnregisterUnit(kept);
    EXPECT_EQ(Manager().GetRegisteredCount(), 0);
}

TEST_F(CombatManagerTest, ClearUnitsDestroysTheWholeTeamDeadOrAlive) {
    AddUnit({1, 0, 0}, 1).Die();
    AddUnit({2, 0, 0}, 1);
    CombatUnit& ally = AddUnit({3, 0, 0}, 0);
    Manager().ClearUnits(1);
    EXPECT_EQ(Manager().GetRegisteredCount(), 1);
    m_Engine.StepFrames(1);
    EXPECT_EQ(Scene().FindObjectsOfType<CombatUnit>().size(), 1u);
    EXPECT_THAT(Units(Manager().GetUnits(0)), ElementsAre(&ally));
}

TEST_F(CombatManagerTest, QueriesReturnListsTheCallerOwns) {
    CombatUnit& unit = AddUnit({1, 0, 0}, 1);
    CombatManager::UnitList units = Manager().GetUnits(1);
    units.clear();
    EXPECT_THAT(Units(Manager().GetUnits(1)), ElementsAre(&unit));
    // A kept list tells which units are gone.
    const CombatManager::UnitList kept = Manager().GetUnits(1);
    Scene().Destroy(unit.GetGameObject());
    m_Engine.StepFrames(1);
    EXPECT_FALSE(kept.front());
}

} // namespace
} // namespace game
