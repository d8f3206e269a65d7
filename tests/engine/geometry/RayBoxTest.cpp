#include "engine/geometry/RayBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

const glm::quat c_NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// A unit cube (half extent 1) five units in front of the world origin.
const OrientedBox c_CubeAhead{{0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, c_NoRotation};

struct RayBoxCase {
    std::string name;
    Ray ray;
    OrientedBox box;
    std::optional<float> expectedDistance;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const RayBoxCase& c, std::ostream* os) {
    *os << c.name;
}

class RayBoxTable : public ::testing::TestWithParam<RayBoxCase> {};

TEST_P(RayBoxTable, FindsTheEntryDistanceOrMisses) {
    const RayBoxCase& c = GetParam();
    const std::optional<float> hit = IntersectRayOrientedBox(c.ray, c.box);
    ASSERT_EQ(hit.has_value(), c.expectedDistance.has_value());
    if (hit) {
        EXPECT_NEAR(*hit, *c.expectedDistance, 1e-4f);
    }
}

// A box turned 45 degrees about y shows an edge to a ray along +z: the edge lies sqrt(2) in front of the
// centre, so the ray enters sooner than it would an unturned box.
const OrientedBox c_TurnedCube{
    {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f}, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))};

// A long thin box turned a quarter turn about y lies across the x axis: unturned it would be missed by a
// ray two units to the side.
const OrientedBox c_TurnedPlank{
    {0.0f, 0.0f, 5.0f}, {0.25f, 0.25f, 3.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};

// A plank turned 30 degrees about y is not symmetric under the opposite turn: a ray two units to the right
// meets it far along its length only when the turn goes the right way (its long axis leans towards +x).
const OrientedBox c_SlantedPlank{
    {0.0f, 0.0f, 5.0f}, {0.25f, 0.25f, 3.0f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))};

INSTANTIATE_TEST_SUITE_P(
    Cases, RayBoxTable,
    ::testing::Values(
        RayBoxCase{"HitsTheFrontFace", {{0, 0, 0}, {0, 0, 1}}, c_CubeAhead, 4.0f},
        RayBoxCase{"HitsFromAnAngle",
                   {{0, 0, 0}, glm::normalize(glm::vec3(0.1f, 0, 1))},
                   c_CubeAhead,
                   4.0f * std::sqrt(1.0f + 0.01f)},
        RayBoxCase{"MissesToTheSide", {{3, 0, 0}, {0, 0, 1}}, c_CubeAhead, std::nullopt},
        RayBoxCase{"MissesPointingAway", {{0, 0, 0}, {0, 0, -1}}, c_CubeAhead, std::nullopt},
        RayBoxCase{"IgnoresABoxBehindTheOrigin", {{0, 0, 10}, {0, 0, 1}}, c_CubeAhead, std::nullopt},
        RayBoxCase{"OriginInsideGivesZero", {{0.5f, 0, 5}, {0, 0, 1}}, c_CubeAhead, 0.0f},
        RayBoxCase{"OriginOnTheBackFaceGivesZero", {{0, 0, 6}, {0, 0, 1}}, c_CubeAhead, 0.0f},
        RayBoxCase{"RotatedBoxEntersAtItsEdge", {{0, 0, 0}, {0, 0, 1}}, c_TurnedCube, 5.0f - std::sqrt(2.0f)},
        RayBoxCase{"RotatedBoxEntersOffCentreOnASlantedFace",
                   {{1.2f, 0, 0}, {0, 0, 1}},
                   c_TurnedCube,
                   5.0f - (std::sqrt(2.0f) - 1.2f)},
        RayBoxCase{"RotatedBoxMissesBeyondItsCorner", {{1.5f, 0, 0}, {0, 0, 1}}, c_TurnedCube, std::nullopt},
        RayBoxCase{"RotatedPlankIsHitAcross", {{2, 0, 0}, {0, 0, 1}}, c_TurnedPlank, 4.75f},
        RayBoxCase{"SlantedPlankIsHitOnItsSideFace",
                   {{1.5f, 0, 0}, {0, 0, 1}},
                   c_SlantedPlank,
                   5.0f + 1.5f * std::sqrt(3.0f) - 0.5f},
        RayBoxCase{"GrazesTheTopFaceAlongIt", {{0, 1, 0}, {0, 0, 1}}, c_CubeAhead, 4.0f},
        RayBoxCase{"JustAboveTheTopFaceMisses", {{0, 1.001f, 0}, {0, 0, 1}}, c_CubeAhead, std::nullopt},
        RayBoxCase{"GrazesASideFaceAlongIt", {{-1, 0, 0}, {0, 0, 1}}, c_CubeAhead, 4.0f},
        RayBoxCase{"ParallelRayOutsideInTwoAxesMisses", {{2, 2, 0}, {0, 0, 1}}, c_CubeAhead, std::nullopt},
        RayBoxCase{"MirroredBoxActsAsItsUnmirroredSelf",
                   {{0, 0, 0}, {0, 0, 1}},
                   {{0.0f, 0.0f, 5.0f}, {-1.0f, 1.0f, -1.0f}, c_NoRotation},
                   4.0f},
        RayBoxCase{"ScaledBoxUsesItsScaledExtents",
                   {{0, 0, 0}, {0, 0, 1}},
                   {{0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 3.0f}, c_NoRotation},
                   2.0f}),
    [](const ::testing::TestParamInfo<RayBoxCase>& info) { return info.param.name; });

// Rays whose direction has zero components must never turn the slab arithmetic into NaN: 0 / 0 arises when
// the origin lies exactly on a face plane of an axis the ray does not move along.
TEST(RayBoxParallel, OriginOnAFacePlaneGivesAFiniteAnswer) {
    const Ray alongZOnTheFacePlaneOfX{{1, 0, 0}, {0, 0, 1}};
    const std::optional<float> hit = IntersectRayOrientedBox(alongZOnTheFacePlaneOfX, c_CubeAhead);
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(std::isfinite(*hit));
    EXPECT_FLOAT_EQ(*hit, 4.0f);
}

TEST(RayBoxParallel, ZeroDirectionHitsOnlyWhenTheOriginIsInside) {
    EXPECT_EQ(IntersectRayOrientedBox(Ray{{0, 0, 5}, {0, 0, 0}}, c_CubeAhead), std::optional<float>(0.0f));
    EXPECT_FALSE(IntersectRayOrientedBox(Ray{{0, 0, 0}, {0, 0, 0}}, c_CubeAhead).has_value());
}

// A caller picking among colliders keeps the hit with the smallest distance, whatever order the boxes are
// listed in, and a box behind the ray never wins.
TEST(RayBoxNearest, TheCloserOfTwoBoxesWins) {
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    const OrientedBox nearBox{{0, 0, 3}, {0.5f, 0.5f, 0.5f}, c_NoRotation};
    const OrientedBox farBox{{0, 0, 8}, {2.0f, 2.0f, 2.0f}, c_NoRotation};
    const OrientedBox behindBox{{0, 0, -1}, {0.5f, 0.5f, 0.5f}, c_NoRotation};

    const std::vector<OrientedBox> boxes{farBox, behindBox, nearBox};
    std::optional<std::size_t> nearestIndex;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::optional<float> hit = IntersectRayOrientedBox(ray, boxes[i]);
        if (hit && (!nearestIndex || *hit < nearestDistance)) {
            nearestIndex = i;
            nearestDistance = *hit;
        }
    }
    ASSERT_TRUE(nearestIndex.has_value());
    EXPECT_EQ(*nearestIndex, 2u);
    EXPECT_FLOAT_EQ(nearestDistance, 2.5f);
    EXPECT_FLOAT_EQ(*IntersectRayOrientedBox(ray, farBox), 6.0f);
}

} // namespace
} // namespace engine
