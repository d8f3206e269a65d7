#include "CombatSceneFixture.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>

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

// Two units on one object share its transform: every move of it reaches both, and the one left after the
// other is destroyed alone.
TEST_F(CombatManagerTest, UnitsSharingAnObjectFollowItsMovesBeforeAndAfterOneLeaves) {
    CombatUnit& first = AddUnit({5, 0, 0}, 1);
    engine::Ref<CombatUnit> second(&first.GetGameObject().AddComponent<CombatUnit>());
    second->Play(1, 0, {}, {});
    engine::Ref<CombatUnit> other(&AddUnit({3, 0, 0}, 1));
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), other.Get());

    first.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), &first);
    Scene().Destroy(first);
    m_Engine.StepFrames(1);
    ASSERT_TRUE(second);
    ASSERT_TRUE(other);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), second.Get());

    second->GetTransform().SetPosition({9, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), other.Get());
    second->GetTransform().SetPosition({-2, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), second.Get());
}

// Three units on one object, the first of them registered before a crowd that then leaves, so that the
// registry closes its gaps: each leaving one, the first included, and the renumbering keep the others
// hearing of the object's moves and team changes.
TEST_F(CombatManagerTest, UnitsSharingAnObjectKeepHearingOfItAsOthersLeaveAndTheRegistryCloses) {
    CombatUnit& first = AddUnit({5, 0, 0}, 1);
    engine::GameObject& boat = first.GetGameObject();
    std::vector<engine::Ref<engine::GameObject>> crowd;
    for (int index = 0; index < 100; ++index) {
        crowd.emplace_back(&AddUnit({50.f + static_cast<float>(index), 0, 0}, 1).GetGameObject());
    }
    engine::Ref<CombatUnit> second(&boat.AddComponent<CombatUnit>());
    engine::Ref<CombatUnit> third(&boat.AddComponent<CombatUnit>());
    second->Play(1, 0, {}, {});
    third->Play(1, 0, {}, {});
    engine::Ref<CombatUnit> other(&AddUnit({3, 0, 0}, 1));
    ASSERT_EQ(Manager().GetRegisteredCount(), 104);

    Scene().Destroy(*second);
    for (const engine::Ref<engine::GameObject>& object : crowd) {
        Scene().Destroy(*object);
    }
    m_Engine.StepFrames(1);
    ASSERT_TRUE(third && other);
    EXPECT_EQ(Manager().GetRegisteredCount(), 3);
    boat.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), &first);

    Scene().Destroy(first);
    m_Engine.StepFrames(1);
    ASSERT_TRUE(third && other);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), third.Get());
    boat.GetTransform().SetPosition({9, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), other.Get());
    boat.GetTransform().SetPosition({-2, 0, 0});
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), third.Get());
    third->ApplyStatModifier(Stats::c_AllyTeamIndex, 0.f, ModifierType::OVERRIDE);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 1), other.Get());
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 0), third.Get());
    Manager().UnregisterUnit(*third);
    EXPECT_EQ(Manager().FindNearestUnit({0, 0, 0}, 0), nullptr);
    EXPECT_EQ(Manager().GetRegisteredCount(), 1);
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

/// What a scan over every unit in registration order answers, to hold the registry's answers against.
struct LinearScan {
    const std::vector<engine::Ref<CombatUnit>>& units;

    bool Searchable(const CombatUnit& _Unit, int _TeamId) const {
        return !_Unit.IsInvulnerable() && _Unit.IsAlive() &&
               static_cast<int>(_Unit.GetStat(Stats::c_AllyTeamIndex)) == _TeamId;
    }
    static float Horizontal(const glm::vec3& _A, const glm::vec3& _B) {
        const float dx = _A.x - _B.x;
        const float dz = _A.z - _B.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    CombatUnit* Nearest(const glm::vec3& _From, int _TeamId) const {
        CombatUnit* best = nullptr;
        float bestDistance = FLT_MAX;
        for (const engine::Ref<CombatUnit>& unit : units) {
            if (unit && Searchable(*unit, _TeamId)) {
                const float distance = Horizontal(unit->GetTransform().GetPosition(), _From);
                if (distance < bestDistance) {
                    best = unit.Get();
                    bestDistance = distance;
                }
            }
        }
        return best;
    }
    std::vector<CombatUnit*> Around(const glm::vec3& _From, int _TeamId, float _Radius) const {
        std::vector<CombatUnit*> found;
        for (const engine::Ref<CombatUnit>& unit : units) {
            if (unit && Searchable(*unit, _TeamId) &&
                Horizontal(unit->GetTransform().GetPosition(), _From) < _Radius) {
                found.push_back(unit.Get());
            }
        }
        return found;
    }
};

// A packed crowd of many units in a few cells, searched from far away on every side (as a wave spawns far
// from the raft): the nearest is still the scan's, the first registered among equals, including units
// moved beside the crowd and one that leaves it for a cell of its own.
TEST_F(CombatManagerTest, NearestFromFarOutsideAPackedCrowdIsTheScans) {
    std::vector<engine::Ref<CombatUnit>> units;
    for (int index = 0; index < 200; ++index) {
        units.emplace_back(
            &AddUnit({static_cast<float>(index % 5), 0, static_cast<float>(index / 5 % 5)}, 0));
    }
    const LinearScan scan{units};
    const auto check = [&] {
        for (const glm::vec3 from : {glm::vec3(300, 0, 2), glm::vec3(-300, 0, 2), glm::vec3(2, 0, 450),
                                     glm::vec3(2, 0, -450), glm::vec3(-260, 0, 260), glm::vec3(302, 0, 4)}) {
            ASSERT_EQ(Manager().FindNearestUnit(from, 0), scan.Nearest(from, 0)) << from.x << "," << from.z;
        }
    };
    check();
    units[150]->GetTransform().SetPosition({9.f, 0.f, 2.f});
    units[7]->GetTransform().SetPosition({9.f, 0.f, 2.f});
    m_Engine.StepFrames(1);
    check();
    ASSERT_TRUE(units[7]);
    EXPECT_EQ(Manager().FindNearestUnit({300, 0, 2}, 0), units[7].Get()) << "the first registered of the two";
}

// Through moves (of units and of the boats they stand on), team changes, invulnerability, deaths and
// destructions, the registry's nearest and around answers stay those of a scan in registration order,
// ties included: units stand on a coarse lattice, so many are equally near, and a few far away.
TEST_F(CombatManagerTest, SearchesAnswerAsAScanInRegistrationOrderThroughEveryChange) {
    std::uint32_t state = 99u;
    const auto next = [&state](int _Bound) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8U) % static_cast<std::uint32_t>(_Bound));
    };
    const auto lattice = [&next] {
        return glm::vec3(static_cast<float>(next(41) - 20), static_cast<float>(next(3)),
                         static_cast<float>(next(41) - 20));
    };
    std::vector<engine::Ref<engine::GameObject>> boats;
    for (int index = 0; index < 4; ++index) {
        boats.emplace_back(&Scene().CreateGameObject("Boat"));
        boats.back()->GetTransform().SetPosition(lattice());
    }
    std::vector<engine::Ref<CombatUnit>> units;
    for (int index = 0; index < 300; ++index) {
        CombatUnit& unit = AddUnit(lattice(), next(2));
        if (index % 5 == 0) {
            unit.GetTransform().SetParent(&boats[static_cast<size_t>(next(4))]->GetTransform(), false);
        }
        units.emplace_back(&unit);
    }
    units.emplace_back(&AddUnit({1e9f, 0, 3}, 1));
    units.emplace_back(&AddUnit({-500.f, 0, 800.f}, 0));
    const LinearScan scan{units};
    ASSERT_EQ(Manager().GetRegisteredCount(), 302);

    for (int round = 0; round < 60; ++round) {
        for (int change = 0; change < 20; ++change) {
            CombatUnit* unit = units[static_cast<size_t>(next(static_cast<int>(units.size())))].Get();
            if (unit == nullptr) {
                continue;
            }
            switch (next(7)) {
            case 0:
                unit->GetTransform().SetLocalPosition(lattice());
                break;
            case 1:
                boats[static_cast<size_t>(next(4))]->GetTransform().SetPosition(lattice());
                break;
            case 2:
                unit->ApplyStatModifier(Stats::c_AllyTeamIndex, static_cast<float>(next(2)),
                                        ModifierType::OVERRIDE);
                break;
            case 3:
                unit->SetInvulnerable(!unit->IsInvulnerable());
                break;
            case 4:
                unit->Die();
                break;
            case 5:
                Scene().Destroy(unit->GetGameObject());
                break;
            default:
                unit->GetTransform().SetPosition(unit->GetTransform().GetPosition() +
                                                 glm::vec3(0.25f * static_cast<float>(next(9) - 4), 0, 0));
                break;
            }
        }
        m_Engine.StepFrames(1);
        for (int query = 0; query < 20; ++query) {
            const glm::vec3 from = lattice() * 1.5f;
            const int team = next(2);
            const float radius = static_cast<float>(next(12));
            ASSERT_EQ(Manager().FindNearestUnit(from, team), scan.Nearest(from, team)) << "round " << round;
            // From far outside the crowd, where the search goes by the cells that hold units.
            const glm::vec3 farFrom = lattice() * 60.f;
            ASSERT_EQ(Manager().FindNearestUnit(farFrom, team), scan.Nearest(farFrom, team))
                << "round " << round;
            ASSERT_EQ(Units(Manager().FindUnitsAround(from, team, radius)), scan.Around(from, team, radius))
                << "round " << round << " query " << query << " radius " << radius << " registered "
                << Manager().GetRegisteredCount();
        }
    }
}

} // namespace
} // namespace game
