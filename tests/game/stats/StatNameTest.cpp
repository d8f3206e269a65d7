#include "game/stats/StatName.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(StatName, ConstantsHaveFixedIdsWithoutAnEngine) {
    static_assert(Stats::c_AllyTeamIndex.Id() == 0);
    static_assert(Stats::c_SCReward.Id() == StatName::c_KnownNames.size() - 1);
    EXPECT_EQ(Stats::c_Damage, StatName("Damage"));
    EXPECT_EQ(Stats::c_Damage.Text(), "Damage");
}

TEST(StatName, NamesFromContentCompareByTheirText) {
    engine::Engine engine;
    const std::string fromContent = "Armor";
    const StatName first(fromContent);
    const StatName second(std::string("Arm") + "or");
    EXPECT_EQ(first, second);
    EXPECT_NE(first, StatName("armor")); // compared exactly, case included
    EXPECT_NE(first, Stats::c_Damage);
    EXPECT_GE(first.Id(), StatName::c_KnownNames.size());
    EXPECT_EQ(first.Text(), "Armor");
    // A known name given as a runtime string finds its fixed id.
    EXPECT_EQ(StatName(std::string("TotalLife")), Stats::c_TotalLife);
}

} // namespace
} // namespace game
