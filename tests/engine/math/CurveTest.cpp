/*
 * Pins down how a Curve turns a time into a value: cubic Hermite interpolation between keys sorted
 * by time, end values held outside them, and a step where two keys share a time. Full keys are
 * written as time, value, incoming slope, outgoing slope; keys of two numbers leave the slopes
 * out. The presets are sampled from a table, and the choice of segment is compared with a plain
 * scan written in the test.
 */
#include "engine/math/Curve.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float c_Tolerance = 1e-5f;

TEST(CurveTest, AnEmptyCurveIsZeroEverywhere) {
    const Curve curve;
    EXPECT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 0.0f);
}

TEST(CurveTest, ASingleKeyIsConstant) {
    // The slopes 5 and -5 must have no effect with a single key. Following the outgoing one to
    // time 10 would give 7 - 5 × 8 = -33 instead of 7.
    const Curve curve({{2.0f, 7.0f, 5.0f, -5.0f}});
    EXPECT_EQ(curve.Evaluate(-10.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(curve.Evaluate(10.0f), 7.0f);
}

TEST(CurveTest, PassesThroughEveryKeyAndHoldsTheEndValuesOutside) {
    const Curve curve({{0.0f, 1.0f, 0.0f, 3.0f}, {2.0f, -4.0f, 1.0f, 1.0f}, {5.0f, 6.0f, -2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), -4.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 6.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.001f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-100.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(5.001f), 6.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(100.0f), 6.0f);
}

TEST(CurveTest, TangentsAreSlopesPerUnitOfTimeScaledByTheSegmentLength) {
    // Over a segment of length 4, values 0 and 4 with slope 1 at both ends are the straight line y = t;
    // a tangent taken per segment instead of per unit of time would bend it.
    const Curve line({{0.0f, 0.0f, 1.0f, 1.0f}, {4.0f, 4.0f, 1.0f, 1.0f}});
    for (const float t : {0.5f, 1.0f, 2.0f, 3.3f}) {
        EXPECT_NEAR(line.Evaluate(t), t, c_Tolerance) << t;
    }
    // The mid-segment value of a cubic Hermite: (v0 + v1) / 2 + length × (out0 − in1) / 8.
    const Curve bent({{1.0f, 2.0f, 0.0f, 3.0f}, {3.0f, 4.0f, -1.0f, 0.0f}});
    // The mean of the values is 3, and the slopes 3 and -1 over a length of 2 lift the middle by
    // 1, to 4.
    EXPECT_NEAR(bent.Evaluate(2.0f), 3.0f + 2.0f * (3.0f + 1.0f) / 8.0f, c_Tolerance);
}

TEST(CurveTest, KeysGivenOutOfOrderAreSorted) {
    const Curve curve({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}});
    EXPECT_EQ(curve.Keys().front().time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.25f, c_Tolerance);

    Curve added;
    // AddKey has to keep the order itself: the last key added here belongs between the other two.
    added.AddKey({2.0f, 20.0f});
    added.AddKey({0.0f, 0.0f});
    added.AddKey({1.0f, 10.0f});
    ASSERT_EQ(added.Keys().size(), 3u);
    EXPECT_EQ(added.Keys()[0].time, 0.0f);
    EXPECT_EQ(added.Keys()[1].time, 1.0f);
    EXPECT_EQ(added.Keys()[2].time, 2.0f);
}

TEST(CurveTest, TwoKeysAtTheSameTimeMakeAStep) {
    const Curve step({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.999f), 0.0f);
    // The step is taken on reaching the shared time, not after it, so the later of the two keys
    // decides.
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5.0f);
}

TEST(CurveTest, EveryKeyCountEvaluatesTheSegmentAfterTheLastKeyNotLaterThanTheTime) {
    // Short curves walk to their segment and long ones search for it: both must pick the segment a
    // plain scan picks (at a step, the later key) and give its value to the bit. 8 keys is the longest
    // walked curve, 9 the shortest searched one.
    for (const std::size_t count : {2u, 3u, 8u, 9u, 17u}) {
        std::vector<CurveKey> keys;
        for (std::size_t index = 0; index < count; ++index) {
            // Every third key repeats the time before it, which makes a step there.
            const float time = static_cast<float>(index - index / 3) * 0.7f;
            // The times run 0, 0.7, 1.4, 1.4, 2.1, 2.8, 2.8 and so on. Slopes grow with the index,
            // so a wrongly chosen segment shows up in the value.
            keys.push_back({time, std::sin(static_cast<float>(index)) * 3.f, 0.5f * static_cast<float>(index),
                            -0.25f * static_cast<float>(index)});
        }
        const Curve curve(keys);
        // Starts before the first key and runs past the last one, so the held ends are compared
        // too.
        for (float t = -0.3f; t < keys.back().time + 0.3f; t += 0.05f) {
            float expected = keys.front().value;
            if (t >= keys.back().time) {
                expected = keys.back().value;
            } else if (t > keys.front().time) {
                std::size_t next = 0;
                // The branches above leave only times after the first key and before the last. So
                // the scan stops inside the list, and next is at least 1 when next - 1 is read.
                while (keys[next].time <= t) {
                    ++next;
                }
                // A curve of just these two keys has one segment to choose, so its value does not
                // depend on how longer curves find theirs.
                expected = Curve({keys[next - 1], keys[next]}).Evaluate(t);
            }
            EXPECT_EQ(curve.Evaluate(t), expected) << count << " keys at " << t;
        }
    }
}

TEST(CurveTest, ANaNTimeGivesTheFirstValue) {
    const Curve curve = Curve::Bell();
    // NaN fails every ordered comparison, so checks against the first and last key do not sort it
    // out by themselves. The result must still be a number.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

struct PresetCase {
    // Passed to Curve::Preset and also used as the suffix of the test's name, so it must be unique
    // and made of characters allowed there.
    std::string name;
    float atQuarter;
    float atHalf;
    float atThreeQuarters;
    // Expected at time 1 and again at time 2, where the end value is held.
    float atEnd;
};

class CurvePresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(CurvePresetTest, EvaluatesToItsShape) {
    const PresetCase& c = GetParam();
    const std::optional<Curve> curve = Curve::Preset(c.name);
    ASSERT_TRUE(curve.has_value());
    EXPECT_NEAR(curve->Evaluate(0.25f), c.atQuarter, c_Tolerance);
    EXPECT_NEAR(curve->Evaluate(0.5f), c.atHalf, c_Tolerance);
    EXPECT_NEAR(curve->Evaluate(0.75f), c.atThreeQuarters, c_Tolerance);
    EXPECT_NEAR(curve->Evaluate(1.0f), c.atEnd, c_Tolerance);
    EXPECT_NEAR(curve->Evaluate(2.0f), c.atEnd, c_Tolerance);
}

INSTANTIATE_TEST_SUITE_P(Presets, CurvePresetTest,
                         ::testing::Values(PresetCase{"Linear", 0.25f, 0.5f, 0.75f, 1.0f},
                                           // 3t² − 2t³
                                           PresetCase{"EaseInOut", 0.15625f, 0.5f, 0.84375f, 1.0f},
                                           // t²
                                           PresetCase{"EaseIn", 0.0625f, 0.25f, 0.5625f, 1.0f},
                                           // 1 − (1 − t)²
                                           PresetCase{"EaseOut", 0.4375f, 0.75f, 0.9375f, 1.0f},
                                           PresetCase{"Bell", 0.5f, 1.0f, 0.5f, 0.0f},
                                           PresetCase{"Constant", 1.0f, 1.0f, 1.0f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(CurveTest, EveryListedPresetExistsAndUnknownNamesDoNot) {
    for (const std::string_view name : Curve::PresetNames()) {
        EXPECT_TRUE(Curve::Preset(name).has_value()) << name;
    }
    // The lookup is case-sensitive: "Linear" exists, "linear" does not.
    EXPECT_FALSE(Curve::Preset("linear").has_value());
    EXPECT_FALSE(Curve::Preset("").has_value());
}

TEST(CurveTest, ScalingMultipliesValuesAndSlopes) {
    const Curve doubled = Curve::Linear().Scaled(2.0f);
    // Scaling the values but leaving the slopes at 1 would give 0.40625 here and bend the line.
    EXPECT_NEAR(doubled.Evaluate(0.25f), 0.5f, c_Tolerance);
    EXPECT_NEAR(doubled.Evaluate(1.0f), 2.0f, c_Tolerance);
    EXPECT_NEAR(doubled.Evaluate(9.0f), 2.0f, c_Tolerance);
}

} // namespace
} // namespace engine
