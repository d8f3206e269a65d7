/*
 * Checks the arithmetic of enemy generation: which chapters a level accepts, how a layout becomes
 * a shuffled list of spots with distances, and how unit stats grow. SpotTest seeds the engine's
 * random source, so the draws can be repeated by hand, and ClampTest builds on it for the limits
 * of the distance. For the stats, a RecordingUnit stands in for a real unit and keeps the writes
 * in order.
 */
#include "game/enemies/EnemyGeneration.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/enemies/EnemyLevelData.h"
#include "game/enemies/EnemyStats.h"

#include <gmock/gmock.h>
#include <map>
#include <utility>
#include <vector>

using namespace game;

namespace {

struct EligibilityCase {
    int min;
    int max;
    std::vector<int> eligible;
    std::vector<int> notEligible;
};

class EligibilityTest : public testing::TestWithParam<EligibilityCase> {};

TEST_P(EligibilityTest, ChapterBoundsAreInclusiveAndNegativeMeansNone) {
    EnemyLevelData level;
    level.m_MinChapterIndex = GetParam().min;
    level.m_MaxChapterIndex = GetParam().max;
    for (const int chapter : GetParam().eligible) {
        EXPECT_TRUE(level.IsElligible(chapter)) << chapter;
    }
    for (const int chapter : GetParam().notEligible) {
        EXPECT_FALSE(level.IsElligible(chapter)) << chapter;
    }
}

// Bounds of 2 and 4 accept 2 and 4 themselves but not 1 or 5. With 5 and -1 there is no upper end,
// so 100 passes and 4 fails. The case with -3 shows that a negative value other than -1 lifts the
// bound too.
INSTANTIATE_TEST_SUITE_P(Bounds, EligibilityTest,
                         testing::Values(EligibilityCase{-1, -1, {0, 1, 50}, {}},
                                         EligibilityCase{2, 4, {2, 3, 4}, {0, 1, 5}},
                                         EligibilityCase{5, -1, {5, 6, 100}, {0, 4}},
                                         EligibilityCase{-3, 1, {0, 1}, {2}}));

class SpotTest : public testing::Test {
protected:
    // The seed must stay equal to the one used for the hand-made draws in
    // TheDrawsAreTheShuffleThenOneNoisePerSpot.
    SpotTest() { m_Engine.Context().random.Seed(42); }
    engine::Engine m_Engine;
    EnemyUnitData m_Raider;
    EnemyUnitData m_Brute;
};

TEST_F(SpotTest, LayoutExpandsToOneShuffledSpotPerEnemy) {
    EnemyLayoutData layout;
    // 3 + 2 + 0 gives five spots: an entry with a count of 0 adds nothing.
    layout.m_EnemySpots = {{3, "raider", &m_Raider}, {2, "brute", &m_Brute}, {0, "brute", &m_Brute}};
    const std::vector<EnemyGenSpot> spots =
        GameSystem::GenerateEnemyGenSpots(layout, engine::Curve::Linear(), 0.f);
    ASSERT_EQ(spots.size(), 5u);
    // Counted by kind because the shuffle leaves the order open.
    std::map<const EnemyUnitData*, int> kinds;
    for (const EnemyGenSpot& spot : spots) {
        ++kinds[spot.m_EnemyData];
    }
    EXPECT_EQ(kinds[&m_Raider], 3);
    EXPECT_EQ(kinds[&m_Brute], 2);
    // With no noise the distances follow the curve at i / n.
    for (size_t index = 0; index < spots.size(); ++index) {
        // For five spots this gives 0, 25, 50, 75 and 100. The division is by the number of spots,
        // not by one less, so the last spot stays short of 125.
        EXPECT_FLOAT_EQ(spots[index].m_Distance, 125.f * static_cast<float>(index) / 5.f);
    }
}

TEST_F(SpotTest, TheDrawsAreTheShuffleThenOneNoisePerSpot) {
    EnemyLayoutData layout;
    layout.m_EnemySpots = {{2, "raider", &m_Raider}, {1, "brute", &m_Brute}};
    const std::vector<EnemyGenSpot> spots =
        GameSystem::GenerateEnemyGenSpots(layout, engine::Curve::Constant(0.5f), 3.f);

    // The same draws made by hand from the same seed.
    engine::Random random(42);
    // Starts in layout order, two raiders and then the brute, since that is the list the shuffle
    // works on.
    std::vector<const EnemyUnitData*> expected = {&m_Raider, &m_Raider, &m_Brute};
    // Each step swaps with an index drawn from the whole list (0 to 2, as the upper end is
    // excluded), not just from the part still ahead. Another range or order of draws gives another
    // result from the same seed.
    for (int index = 0; index < 3; ++index) {
        std::swap(expected[static_cast<size_t>(index)], expected[static_cast<size_t>(random.Range(0, 3))]);
    }
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(spots[index].m_EnemyData, expected[index]);
        // The curve gives 0.5 * 125 = 62.5 for each spot. The noise is drawn here, after the three
        // shuffle draws and once per spot in index order; drawing it inside the shuffle loop would
        // put the two sequences out of step.
        EXPECT_FLOAT_EQ(spots[index].m_Distance, 62.5f + random.Range(-3.f, 3.f));
    }
}

struct ClampCase {
    float curveValue;
    float distance;
};

class ClampTest : public SpotTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, DistanceStaysWithinTheWaveDepth) {
    EnemyLayoutData layout;
    layout.m_EnemySpots = {{1, "raider", &m_Raider}};
    const auto spots =
        GameSystem::GenerateEnemyGenSpots(layout, engine::Curve::Constant(GetParam().curveValue), 0.f);
    ASSERT_EQ(spots.size(), 1u);
    EXPECT_FLOAT_EQ(spots[0].m_Distance, GetParam().distance);
}

// 1.2 * 125 = 150 is cut to 125, and -0.1 * 125 = -12.5 is raised to 0. 0.4 * 125 = 50 lies inside
// and stays as it is.
INSTANTIATE_TEST_SUITE_P(Values, ClampTest,
                         testing::Values(ClampCase{1.2f, 125.f}, ClampCase{-0.1f, 0.f},
                                         ClampCase{0.4f, 50.f}));

/// Records the overrides written into a unit.
class RecordingUnit : public IStatModifier {
public:
    // In the order of the calls, which the tests rely on when they read by index.
    std::vector<std::pair<std::string, float>> writes;

    bool HasStat(StatName) const override { return false; }
    float GetStat(StatName) const override { return 0.f; }
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override {
        // Runs inside the code under test, so a write with another modifier fails the test at
        // once.
        EXPECT_EQ(_Modifier, ModifierType::OVERRIDE);
        writes.emplace_back(std::string(_Key.Text()), _Value);
    }
    void ApplyTempStatModifier(StatName, int, float, ModifierType) override {}
    void UnapplyTempStatModifier(StatName, int) override {}
    bool HasFeature(std::string_view) const override { return false; }
    std::optional<std::vector<float>> GetFeature(std::string_view) const override { return std::nullopt; }
    void EnableFeature(std::string_view, std::vector<float>) override {}
    void DisableFeature(std::string_view) override {}
};

TEST_F(SpotTest, OnlyDamageAndTotalLifeScaleAndTheRewardIsAlwaysOverridden) {
    EnemyUnitData data;
    data.m_Stats = {
        {"Damage", 10.f}, {"TotalLife", 100.f}, {"Life", 7.f}, {"Speed", 4.f}, {"ILCReward", 99.f}};
    data.m_ILCReward = 3;
    RecordingUnit unit;
    GameSystem::ApplyEnemyUnitStats(data, unit, 2, 3);
    // 1.05 squared is 1.1025, and times 1.4 that makes 1.5435: Damage goes from 10 to 15.435 and
    // TotalLife from 100 to 154.35.
    const float factor = std::pow(1.05f, 2.f) * 1.4f;
    // Five listed stats and one separate write for the reward.
    ASSERT_EQ(unit.writes.size(), 6u);
    EXPECT_EQ(unit.writes[0].first, "Damage");
    EXPECT_FLOAT_EQ(unit.writes[0].second, 10.f * factor);
    EXPECT_FLOAT_EQ(unit.writes[1].second, 100.f * factor);
    EXPECT_EQ(unit.writes[2], (std::pair<std::string, float>{"Life", 7.f}));
    EXPECT_EQ(unit.writes[3], (std::pair<std::string, float>{"Speed", 4.f}));
    EXPECT_EQ(unit.writes[4], (std::pair<std::string, float>{"ILCReward", 99.f}));
    // The reward from m_ILCReward comes last, so on a unit where an override replaces the earlier
    // value, 3 wins over the 99 from the stat list.
    EXPECT_EQ(unit.writes[5], (std::pair<std::string, float>{"ILCReward", 3.f}));
}

TEST_F(SpotTest, FirstChapterAndWaveKeepTheBaseValues) {
    EnemyUnitData data;
    data.m_Stats = {{"Damage", 10.f}, {"TotalLife", 100.f}};
    RecordingUnit unit;
    // With both indices at 0 the factor is 1.
    GameSystem::ApplyEnemyUnitStats(data, unit, 0, 0);
    EXPECT_FLOAT_EQ(unit.writes[0].second, 10.f);
    EXPECT_FLOAT_EQ(unit.writes[1].second, 100.f);
}

TEST_F(SpotTest, MissingEnemyStatIsReported) {
    engine::LogCapture log;
    // A missing stat reads as 0 and is logged as an error, so the caller gets a usable number.
    EXPECT_EQ(m_Raider.GetStat("Damage"), 0.f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find enemy stat"));
}

} // namespace
