/*
 * Checks which point an attacker aims at for the three target shapes: a point, a sphere and a
 * segment. Every test places one shape in an otherwise empty scene, sets its size and compares
 * GetTarget for chosen source positions. The segment cases run from a table, since their results
 * depend on where the source lies along the segment.
 */
#include "game/combat/Target_Circle.h"
#include "game/combat/Target_Point.h"
#include "game/combat/Target_Segment.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <ostream>
#include <string>

namespace game {
namespace {

// Compares each component separately, so a failure names the axis that is off.
void ExpectNear(const glm::vec3& _Actual, const glm::vec3& _Expected) {
    EXPECT_NEAR(_Actual.x, _Expected.x, 1e-4f);
    EXPECT_NEAR(_Actual.y, _Expected.y, 1e-4f);
    EXPECT_NEAR(_Actual.z, _Expected.z, 1e-4f);
}

class TargetTest : public ::testing::Test {
protected:
    TargetTest() {
        // Objects can be created only in a loaded scene, so a scene without content is registered
        // and loaded for each test.
        m_Engine.Context().scenes.Register("Empty", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Empty");
    }

    template <class T>
    T& Add(const glm::vec3& _Position, const glm::quat& _Rotation = glm::identity<glm::quat>()) {
        engine::GameObject& object = m_Engine.GetScene()->CreateGameObject("Target");
        object.GetTransform().SetPosition(_Position);
        object.GetTransform().SetRotation(_Rotation);
        return object.AddComponent<T>();
    }

    engine::Engine m_Engine;
};

TEST_F(TargetTest, PointAimsAtItsPosition) {
    // The source does not matter; the answer is the position itself.
    ExpectNear(Add<Target_Point>({1, 2, 3}).GetTarget({50, 0, 0}), {1, 2, 3});
}

TEST_F(TargetTest, CircleAimsAtTheSphereTowardsTheSourceHeightsIncluded) {
    Target_Circle& circle = Add<Target_Circle>({1, 0, 1});
    circle.SetRadius(2.f);
    // From the centre (1, 0, 1) the aim point lies 2 towards the source: z = 1 + 2 = 3. A source
    // straight above raises y to 2 instead, so the shape is a sphere and not a flat circle.
    ExpectNear(circle.GetTarget({1, 0, 11}), {1, 0, 3});
    ExpectNear(circle.GetTarget({1, 10, 1}), {1, 2, 1});
    // From its own centre there is no direction: the centre itself.
    ExpectNear(circle.GetTarget({1, 0, 1}), {1, 0, 1});
}

TEST_F(TargetTest, SegmentEndsFollowTheYawOnly) {
    const glm::quat yaw = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    const glm::quat tilt = glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0));
    for (const glm::quat& rotation : {yaw, yaw * tilt}) {
        Target_Segment& segment = Add<Target_Segment>({5, 2, 0}, rotation);
        segment.SetSize(10.f);
        const Target_Segment::Segment ends = segment.GetSegment();
        // The size is a half length: 10 to either side of the centre. A yaw of 90 degrees turns +x
        // into -z, which puts the `to` end at z = -10 and the `from` end at z = 10.
        ExpectNear(ends.from, {5, 2, 10});
        ExpectNear(ends.to, {5, 2, -10});
    }
}

// A segment of half length 10 along x through (0, 0, 0); the aim point for sources around it.
struct SegmentCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    glm::vec3 source;
    glm::vec3 expected;
};

// GoogleTest finds this by the argument's type and prints the name on failure; without it the raw
// bytes would be shown. It must stay in the same namespace as SegmentCase.
void PrintTo(const SegmentCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class SegmentAim : public TargetTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(SegmentAim, AimsAtTheNearestPointAtTheSourceHeight) {
    Target_Segment& segment = Add<Target_Segment>({0, 0, 0});
    segment.SetSize(10.f);
    ExpectNear(segment.GetTarget(GetParam().source), GetParam().expected);
}

// The x of the source is limited to -10..10 and its height is kept. Less than 1 from an end the
// aim snaps to that end: 9.2 is 0.8 away and becomes 10, while 8.8 is 1.2 away and stays.
INSTANTIATE_TEST_SUITE_P(Sources, SegmentAim,
                         ::testing::Values(SegmentCase{"StraightInFront", {0, 3, 20}, {0, 3, 0}},
                                           SegmentCase{"InFrontOfAPoint", {4, 1, -7}, {4, 1, 0}},
                                           SegmentCase{"BeyondTheRightEnd", {25, 0, 0}, {10, 0, 0}},
                                           SegmentCase{"BeyondTheLeftEnd", {-25, 2, 1}, {-10, 2, 0}},
                                           SegmentCase{"WithinOneUnitOfTheEnd", {9.2f, 0, 5}, {10, 0, 0}},
                                           SegmentCase{"JustOutsideTheEndSnap", {8.8f, 0, 5}, {8.8f, 0, 0}}),
                         [](const ::testing::TestParamInfo<SegmentCase>& _Info) {
                             return std::string(_Info.param.name);
                         });

TEST_F(TargetTest, SegmentOfNoLengthIsItsCentre) {
    // SetSize is not called, so the default size applies. Both ends then coincide, and the aim
    // must still be a usable point: the centre's x and z with the source's height of 4.
    Target_Segment& segment = Add<Target_Segment>({2, 0, 2});
    const glm::vec3 aim = segment.GetTarget({10, 4, 10});
    ExpectNear(aim, {2, 4, 2});
}

} // namespace
} // namespace game
