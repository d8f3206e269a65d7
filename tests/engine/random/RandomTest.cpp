#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <vector>

namespace engine {
namespace {

struct IntRange {
    int min;
    int max;
};

void PrintTo(const IntRange& _Range, std::ostream* _Out) {
    *_Out << "[" << _Range.min << ", " << _Range.max << ")";
}

class IntegerDrawTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(IntegerDrawTest, StaysInTheHalfOpenRangeAndReachesEveryValue) {
    const IntRange range = GetParam();
    Random random(42u);
    std::set<int> seen;
    for (int draw = 0; draw < 20000; ++draw) {
        const int value = random.Range(range.min, range.max);
        ASSERT_GE(value, range.min);
        ASSERT_LT(value, range.max) << "the upper bound is never drawn";
        seen.insert(value);
    }
    EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(range.max) - range.min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, IntegerDrawTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-3, 3}, IntRange{5, 12},
                                           IntRange{0, 100}, IntRange{INT_MIN, INT_MIN + 3},
                                           IntRange{INT_MAX - 3, INT_MAX}));

TEST(RandomTest, EmptyIntegerRangeGivesItsLowerBound) {
    Random random;
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, 2), 4);
}

TEST(RandomTest, FullIntegerRangeStaysBelowItsUpperBound) {
    Random random(3u);
    for (int draw = 0; draw < 10000; ++draw) {
        ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
}

// With this seed both ends of the float range come up within the first half million draws.
TEST(RandomTest, FloatDrawsStayInTheClosedRangeAndReachBothEnds) {
    Random random(1836u);
    bool sawMin = false;
    bool sawMax = false;
    for (int draw = 0; draw < 500000; ++draw) {
        const float value = random.Range(2.f, 5.f);
        ASSERT_GE(value, 2.f);
        ASSERT_LE(value, 5.f);
        sawMin = sawMin || value == 2.f;
        sawMax = sawMax || value == 5.f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(RandomTest, FloatDrawOfAnEmptyRangeGivesThatValue) {
    Random random;
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

std::vector<float> Draws(Random& _Random) {
    std::vector<float> draws;
    for (int draw = 0; draw < 50; ++draw) {
        draws.push_back(draw % 2 == 0 ? _Random.Value() : static_cast<float>(_Random.Range(0, 1000)));
    }
    return draws;
}

TEST(RandomTest, SameSeedGivesTheSameDraws) {
    Random first(7u);
    Random second(7u);
    Random other(8u);
    const std::vector<float> draws = Draws(first);
    EXPECT_EQ(draws, Draws(second));
    EXPECT_NE(draws, Draws(other));

    first.Seed(7u);
    EXPECT_EQ(Draws(first), draws) << "reseeding starts the sequence over";
}

// Draws are defined from the seed alone, so a recorded chapter replays on any standard library.
TEST(RandomTest, DrawsAreTheSameOnEveryPlatform) {
    Random random(5489u);
    EXPECT_EQ(random.Range(0, 1000), 612);
    EXPECT_FLOAT_EQ(random.Value(), 0.13547696f);
}

} // namespace
} // namespace engine
