/*
 * Checks two visual helpers of the grid: a link drawn between two points that fades and removes
 * itself, and a connector that pulses in size. Each is built on a bare object, configured with its
 * own timing and curve, and stepped at 60 frames a second to a known point of the animation.
 */
#include "game/grid/GridGPBlockConnector.h"
#include "game/grid/GridGPLink.h"

#include "GridFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class GridDecorationTest : public testing_support::GridFixture {};

TEST_F(GridDecorationTest, ALinkJoinsItsTwoPointsAndFadesAwayThenIsDestroyed) {
    engine::GameObject& object = Scene().CreateGameObject("Link");
    game::GridGPLink& link = object.AddComponent<game::GridGPLink>();
    // Lasts 0.5 s, or 30 frames, with the opacity running from 1 down to 0.
    link.Configure(0.5f, engine::Curve({{0.f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}}));
    const glm::vec4 green{0.f, 1.f, 0.f, 1.f};
    link.Init(green, {0.f, 0.f, 0.f}, {0.f, 4.f, 0.f});

    // The object sits halfway between the ends, at (0 + 4) / 2 = 2 on y, and is turned towards the
    // second one. In its own space the dots therefore lie on the x axis at half the length, -2 and
    // +2.
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), glm::vec3(0.f, 2.f, 0.f));
    EXPECT_EQ(link.GetFromDotPosition(), glm::vec3(-2.f, 0.f, 0.f));
    EXPECT_EQ(link.GetToDotPosition(), glm::vec3(2.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(link.GetLine().m_Size.x, 4.f);
    EXPECT_EQ(link.GetFromDot().m_Color, green);
    // Pointing up (+y) is a quarter turn counter-clockwise about z: the link's x axis points along +y.
    const glm::vec3 axis = object.GetTransform().Right();
    EXPECT_NEAR(axis.x, 0.f, 1e-5f);
    EXPECT_NEAR(axis.y, 1.f, 1e-5f);

    const engine::Ref<engine::GameObject> handle(&object);
    link.Play();
    Step(15); // a quarter second: half faded
    ASSERT_TRUE(handle);
    // One frame is 1/30 of the fade, so the tolerance leaves room for being a frame early or late.
    EXPECT_NEAR(link.GetLine().m_Color.w, 0.5f, 0.1f);
    // 35 frames in all are past the 30 of the fade, so the link has destroyed its object.
    Step(20);
    EXPECT_FALSE(handle);
}

TEST_F(GridDecorationTest, AConnectorPulsesAlongItsCurveInRealTime) {
    engine::GameObject& object = Scene().CreateGameObject("Connector");
    game::GridGPBlockConnector& connector = object.AddComponent<game::GridGPBlockConnector>();
    connector.Configure(glm::vec3(2.f), 1.f, 1.5f, engine::Curve::Bell());
    m_Engine.Context().time.SetTimeScale(0.f); // pulses run while the game is paused

    connector.EnablePulse(true);
    Step(30); // half a pulse: the bell's peak
    // At the peak the base scale is multiplied by 1.5: 2 * 1.5 = 3.
    EXPECT_NEAR(object.GetTransform().GetLocalScale().x, 3.f, 0.05f);

    connector.EnablePulse(false);
    // No frame runs in between, so switching off must restore the base scale at once. The frames
    // after it show that no pulse is still running.
    EXPECT_EQ(object.GetTransform().GetLocalScale(), glm::vec3(2.f));
    Step(10);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), glm::vec3(2.f));
}

} // namespace
