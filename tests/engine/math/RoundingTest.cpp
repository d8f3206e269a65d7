#include "engine/math/Rounding.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr int c_Max = std::numeric_limits<int>::max();
constexpr int c_Min = std::numeric_limits<int>::min();
const double c_NaN = std::numeric_limits<double>::quiet_NaN();
const double c_Infinity = std::numeric_limits<double>::infinity();

struct RoundingCase {
    double value;
    int halfToEven;
    int floor;
    int truncate;
};

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, EachWayOfTurningAFloatIntoAnInteger) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(RoundHalfToEven(c.value), c.halfToEven) << c.value;
    EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(TruncateToInt(c.value), c.truncate) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundingTest,
    ::testing::Values(
        // Halves go to the even neighbour, on both sides of zero.
        RoundingCase{0.5, 0, 0, 0}, RoundingCase{1.5, 2, 1, 1}, RoundingCase{2.5, 2, 2, 2},
        RoundingCase{3.5, 4, 3, 3}, RoundingCase{-0.5, 0, -1, 0}, RoundingCase{-1.5, -2, -2, -1},
        RoundingCase{-2.5, -2, -3, -2}, RoundingCase{-3.5, -4, -4, -3},
        // Values the chapter rewards produce.
        RoundingCase{187.5, 188, 187, 187}, RoundingCase{312.5, 312, 312, 312},
        // Off the half, the nearest integer; floor and truncation differ below zero.
        RoundingCase{2.4999, 2, 2, 2}, RoundingCase{2.5001, 3, 2, 2}, RoundingCase{2.7, 3, 2, 2},
        RoundingCase{-2.7, -3, -3, -2}, RoundingCase{-2.1, -2, -3, -2}, RoundingCase{0.0, 0, 0, 0},
        RoundingCase{-0.0, 0, 0, 0}, RoundingCase{7.0, 7, 7, 7},
        // The largest double below one half must not be pushed up to 1 by adding 0.5.
        RoundingCase{0.49999999999999994, 0, 0, 0},
        // The ends of the int range, and values past them, which saturate.
        RoundingCase{2147483646.5, 2147483646, 2147483646, 2147483646},
        RoundingCase{2147483647.4, c_Max, c_Max, c_Max}, RoundingCase{2147483647.5, c_Max, c_Max, c_Max},
        RoundingCase{-2147483648.4, c_Min, c_Min, c_Min}, RoundingCase{-2147483648.6, c_Min, c_Min, c_Min},
        RoundingCase{1e300, c_Max, c_Max, c_Max}, RoundingCase{-1e300, c_Min, c_Min, c_Min},
        RoundingCase{c_Infinity, c_Max, c_Max, c_Max}, RoundingCase{-c_Infinity, c_Min, c_Min, c_Min},
        RoundingCase{c_NaN, 0, 0, 0}));

} // namespace
} // namespace engine
