/*
 * Checks the rules for stats and features. A permanent modifier rewrites the value in the stat
 * sheet, while a temporary one is kept in a second table under the number of its applier and is
 * worked in only when the stat is read. The functions of GameSystem are static and work on tables
 * owned by the caller, so each test starts with the empty ones of the fixture. Features are lists
 * of numbers under a name and are independent of both tables.
 */
#include "game/stats/GameSystem.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;

class GameSystemTest : public ::testing::Test {
protected:
    // Reads through both tables, so the result includes the temporary modifiers; m_Stats alone
    // gives the stored value.
    float Read(StatName _Key) const { return GameSystem::GetStat(m_Stats, m_TempStats, _Key); }

    engine::Engine m_Engine;
    engine::LogCapture m_Log;
    StatSheet m_Stats;
    TempStatTable m_TempStats;
};

TEST_F(GameSystemTest, AStatNeverSetReadsZeroEvenWithTemporaryModifiers) {
    // The offset of 5 has no stored value to act on, so the stat reads 0 and not 5. Reading an
    // absent stat is allowed and logs no error.
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 7, 5.f, ModifierType::OFFSET);
    EXPECT_FALSE(GameSystem::HasStat(m_Stats, Stats::c_Damage));
    EXPECT_EQ(Read(Stats::c_Damage), 0.f);
    EXPECT_EQ(Read("NeverHeardOf"), 0.f);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
}

// One permanent modifier on a stat that exists (at 10) or not.
struct PermanentCase {
    const char* name;
    bool startsPresent;
    ModifierType kind;
    float operand;
    std::optional<float> expected; // nothing: the stat stays absent
    const char* error;             // the error logged, or nullptr
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const PermanentCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class PermanentModifier : public GameSystemTest, public ::testing::WithParamInterface<PermanentCase> {};

TEST_P(PermanentModifier, RewritesTheStoredValue) {
    const PermanentCase& c = GetParam();
    if (c.startsPresent) {
        // OVERRIDE also creates a stat that is absent, which makes it fit to set the starting
        // value of 10.
        GameSystem::ApplyStatModifier(m_Stats, Stats::c_Range, 10.f, ModifierType::OVERRIDE);
    }
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Range, c.operand, c.kind);

    // Ends the test on a mismatch, so the value is read only if the stat is present as expected.
    ASSERT_EQ(GameSystem::HasStat(m_Stats, Stats::c_Range), c.expected.has_value());
    if (c.expected) {
        EXPECT_FLOAT_EQ(Read(Stats::c_Range), *c.expected);
    }
    if (c.error != nullptr) {
        EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    } else {
        EXPECT_EQ(m_Log.Count(engine::LogLevel::Error), 0);
    }
}

// Starting from 10, the offset gives 10 + 2.5 and the percentage 10 + 10 × 0.25, both 12.5. Offset
// and override can create an absent stat. Multiplier and percentage need a value to work on, so
// they log an error and leave the stat absent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PermanentModifier,
    ::testing::Values(
        PermanentCase{"OffsetAdds", true, ModifierType::OFFSET, 2.5f, 12.5f, nullptr},
        PermanentCase{"OffsetCreates", false, ModifierType::OFFSET, 2.5f, 2.5f, nullptr},
        PermanentCase{"MultiplierMultiplies", true, ModifierType::MULTIPLIER, 1.5f, 15.f, nullptr},
        PermanentCase{"MultiplierOnAbsentFails", false, ModifierType::MULTIPLIER, 1.5f, std::nullopt,
                      "Can't multiply on Range"},
        PermanentCase{"OverrideReplaces", true, ModifierType::OVERRIDE, 3.f, 3.f, nullptr},
        PermanentCase{"OverrideCreates", false, ModifierType::OVERRIDE, 3.f, 3.f, nullptr},
        PermanentCase{"PercentAddsAShare", true, ModifierType::OFFSET_PERCENT, 0.25f, 12.5f, nullptr},
        PermanentCase{"PercentOnAbsentFails", false, ModifierType::OFFSET_PERCENT, 0.25f, std::nullopt,
                      "Can't offset percent on Range"}),
    [](const ::testing::TestParamInfo<PermanentCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(GameSystemTest, RangeClampsOnlyAStatThatExists) {
    // The offset first creates the stat at 500, then the range cuts it to 100. The next call takes
    // 100 - 500 = -400 up to 0.
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, 500.f, ModifierType::OFFSET, true, 0.f, 100.f);
    EXPECT_EQ(Read(Stats::c_Life), 100.f);
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, -500.f, ModifierType::OFFSET, true, 0.f, 100.f);
    EXPECT_EQ(Read(Stats::c_Life), 0.f);
    // A failed multiplier does not create the stat through the clamp.
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Damage, 2.f, ModifierType::MULTIPLIER, true, 1.f, 5.f);
    EXPECT_FALSE(GameSystem::HasStat(m_Stats, Stats::c_Damage));
    // An empty range (minimum above maximum) is still defined: below the minimum gives the minimum, else
    // above the maximum the maximum.
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, -50.f, ModifierType::OVERRIDE, true, 0.f, -20.f);
    EXPECT_EQ(Read(Stats::c_Life), 0.f);
    // 50 is not below the minimum of 0, so the maximum applies and gives -20. std::clamp could not
    // be used for such a range, as it is undefined when the minimum is above the maximum.
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Life, 50.f, ModifierType::OVERRIDE, true, 0.f, -20.f);
    EXPECT_EQ(Read(Stats::c_Life), -20.f);
}

TEST_F(GameSystemTest, TemporaryModifiersFoldInTheOrderTheyWereApplied) {
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Damage, 10.f, ModifierType::OVERRIDE);
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Range, 10.f, ModifierType::OVERRIDE);

    // Both stats get the same two modifiers in opposite order. On Range applier 2 comes before
    // applier 1, so the order of the calls decides and not the applier's number.
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 1, 5.f, ModifierType::OFFSET);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 2, 2.f, ModifierType::MULTIPLIER);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Range, 2, 2.f, ModifierType::MULTIPLIER);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Range, 1, 5.f, ModifierType::OFFSET);

    EXPECT_EQ(Read(Stats::c_Damage), 30.f); // (10 + 5) × 2
    EXPECT_EQ(Read(Stats::c_Range), 25.f);  // 10 × 2 + 5
    // The stored value itself is untouched.
    EXPECT_EQ(*m_Stats.Find(Stats::c_Damage), 10.f);
}

TEST_F(GameSystemTest, TemporaryOverrideAndPercentAreKeptButChangeNoRead) {
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Damage, 10.f, ModifierType::OVERRIDE);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 1, 99.f, ModifierType::OVERRIDE);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 2, 0.5f, ModifierType::OFFSET_PERCENT);
    // Reading passes over these two kinds: neither the 99 nor the extra half shows in the result,
    // though both entries stay in the table.
    EXPECT_EQ(Read(Stats::c_Damage), 10.f);
    ASSERT_NE(m_TempStats.Find(Stats::c_Damage), nullptr);
    EXPECT_EQ(m_TempStats.Find(Stats::c_Damage)->size(), 2u);
}

TEST_F(GameSystemTest, EachApplierHoldsOneModifierPerStatAndWithdrawsOnlyItsOwn) {
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Damage, 10.f, ModifierType::OVERRIDE);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 1, 5.f, ModifierType::OFFSET);
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 2, 2.f, ModifierType::MULTIPLIER);
    EXPECT_EQ(Read(Stats::c_Damage), 30.f);

    // Re-applying replaces in place: still first in the order, with the new value.
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 1, 20.f, ModifierType::OFFSET);
    EXPECT_EQ(Read(Stats::c_Damage), 60.f); // (10 + 20) × 2
    EXPECT_EQ(m_TempStats.Find(Stats::c_Damage)->size(), 2u);

    // Without the offset only the multiplier is left, 10 × 2 = 20. Once that is withdrawn too, the
    // stored 10 shows again, as temporary modifiers did not alter it.
    GameSystem::UnapplyTempStatModifier(m_TempStats, Stats::c_Damage, 1);
    EXPECT_EQ(Read(Stats::c_Damage), 20.f);
    GameSystem::UnapplyTempStatModifier(m_TempStats, Stats::c_Damage, 2);
    EXPECT_EQ(Read(Stats::c_Damage), 10.f);
}

TEST_F(GameSystemTest, WithdrawingWhatWasNeverAppliedChangesNothing) {
    GameSystem::ApplyStatModifier(m_Stats, Stats::c_Damage, 10.f, ModifierType::OVERRIDE);
    GameSystem::UnapplyTempStatModifier(m_TempStats, Stats::c_Damage, 1);
    // Withdrawing from an absent stat must not create an empty entry for it.
    EXPECT_TRUE(m_TempStats.IsEmpty());
    GameSystem::ApplyTempStatModifier(m_TempStats, Stats::c_Damage, 1, 5.f, ModifierType::OFFSET);
    // Neither an applier without a modifier on this stat nor a stat without modifiers touches the
    // offset of applier 1, so the read stays at 10 + 5.
    GameSystem::UnapplyTempStatModifier(m_TempStats, Stats::c_Damage, 99);
    GameSystem::UnapplyTempStatModifier(m_TempStats, Stats::c_Range, 1);
    EXPECT_EQ(Read(Stats::c_Damage), 15.f);
}

TEST_F(GameSystemTest, StatsNamedByTextFromContentBehaveLikeAnyOther) {
    const std::string armor = "Armor";
    GameSystem::ApplyStatModifier(m_Stats, armor, 4.f, ModifierType::OFFSET);
    // The name is given here as a literal and above as a string object. Both mean the same stat,
    // because names are compared by their text: 4 × 3 = 12.
    GameSystem::ApplyTempStatModifier(m_TempStats, "Armor", 3, 3.f, ModifierType::MULTIPLIER);
    EXPECT_EQ(Read(StatName(armor)), 12.f);
    // One more letter makes another stat, which is absent and so cannot be multiplied.
    GameSystem::ApplyStatModifier(m_Stats, "Armour", 2.f, ModifierType::MULTIPLIER);
    EXPECT_TRUE(m_Log.Contains(engine::LogLevel::Error, "Can't multiply on Armour"));
}

TEST_F(GameSystemTest, FeaturesAreEnabledReplacedAndDisabledByName) {
    FeatureTable features;
    EXPECT_FALSE(GameSystem::HasFeature(features, "Pierce"));
    // An absent feature gives an empty optional, which differs from a feature enabled with an
    // empty list.
    EXPECT_FALSE(GameSystem::GetFeature(features, "Pierce").has_value());

    GameSystem::EnableFeature(features, "Pierce", {1.f, 2.f});
    // Enabling again replaces the whole list: 3 alone remains, and the earlier 1 and 2 are gone.
    GameSystem::EnableFeature(features, "Pierce", {3.f});
    EXPECT_TRUE(GameSystem::HasFeature(features, "Pierce"));
    EXPECT_THAT(*GameSystem::GetFeature(features, "Pierce"), ElementsAre(3.f));

    GameSystem::DisableFeature(features, "Pierce");
    // Disabling a feature that is already off changes nothing, so callers need not ask first.
    GameSystem::DisableFeature(features, "Pierce");
    EXPECT_FALSE(GameSystem::HasFeature(features, "Pierce"));
}

} // namespace
} // namespace game
