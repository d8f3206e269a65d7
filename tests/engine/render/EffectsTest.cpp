// Particle bursts, trails and the sea's swell: the visual components that keep state over time.
#include "engine/render/ParticleBurst.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WaterSurface.h"

#include "RenderSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class EffectsTest : public testing::RenderSceneFixture {};

TEST_F(EffectsTest, BurstDestroysItsObjectAtTheEndOfItsLifetime) {
    GameObject& effect = GetScene().CreateGameObject("Burst");
    auto& burst = effect.AddComponent<ParticleBurst>();
    burst.SetLifetime(0.5f);
    const Ref<GameObject> handle(effect);
    StepSeconds(0.4f);
    ASSERT_TRUE(handle);
    EXPECT_NEAR(burst.GetProgress(), 0.8f, 0.03f);
    StepSeconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, BurstStandsStillWhileTimeIsPaused) {
    const Ref<GameObject> handle(GetScene().CreateGameObject("Burst"));
    handle->AddComponent<ParticleBurst>().SetLifetime(0.1f);
    Context().time.SetTimeScale(0.f);
    StepSeconds(1.f);
    EXPECT_TRUE(handle);
}

TEST_F(EffectsTest, BurstParticlesSpreadOverTheUpperHalfAndFlyAtTheirSpeed) {
    GameObject& effect = GetScene().CreateGameObject("Burst");
    effect.GetTransform().SetPosition({1.f, 2.f, 3.f});
    auto& burst = effect.AddComponent<ParticleBurst>();
    burst.SetCount(16);
    burst.SetSpeed(4.f);
    burst.SetGravity(0.f);
    burst.SetLifetime(2.f);
    for (int index = 0; index < burst.GetCount(); ++index) {
        const glm::vec3 direction = burst.ParticleDirection(index);
        EXPECT_NEAR(glm::length(direction), 1.f, 1e-4f) << index;
        EXPECT_GE(direction.y, 0.f) << index;
        for (int other = 0; other < index; ++other) {
            EXPECT_GT(glm::distance(direction, burst.ParticleDirection(other)), 0.05f)
                << index << " " << other;
        }
    }
    StepSeconds(0.5f);
    EXPECT_NEAR(glm::distance(burst.ParticlePosition(3), glm::vec3(1.f, 2.f, 3.f)), 2.f, 0.1f);
}

TEST_F(EffectsTest, TrailKeepsThePointsOfItsTimeOnly) {
    GameObject& flyer = GetScene().CreateGameObject("Flyer");
    auto& trail = flyer.AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    for (int frame = 0; frame < 60; ++frame) {
        flyer.GetTransform().SetPosition({0.1f * static_cast<float>(frame), 0.f, 0.f});
        Step();
    }
    const auto& points = trail.GetPoints();
    ASSERT_GE(points.size(), 14u);
    EXPECT_LE(points.size(), 17u);
    EXPECT_FLOAT_EQ(points.back().position.x, 5.9f);
    const double now = Context().time.GetTime();
    EXPECT_FLOAT_EQ(trail.LifeLeft(points.back().time, now), 1.f);
    EXPECT_LT(trail.LifeLeft(points.front().time, now), 0.1f);
}

TEST_F(EffectsTest, StandingTrailShrinksToOnePoint) {
    GameObject& flyer = GetScene().CreateGameObject("Flyer");
    auto& trail = flyer.AddComponent<TrailRenderer>();
    trail.SetTime(0.2f);
    StepSeconds(2.f);
    EXPECT_EQ(trail.GetPoints().size(), 1u);
}

TEST(SwellHeight, StaysWithinItsAmplitudeAndRepeatsEveryPeriod) {
    constexpr float amplitude = 0.3f;
    constexpr float period = 4.f;
    for (float x = -20.f; x <= 20.f; x += 1.7f) {
        for (float z = -20.f; z <= 20.f; z += 2.3f) {
            const float now = SwellHeight({x, z}, 1.25, amplitude, period, 9.f);
            EXPECT_LE(std::abs(now), amplitude + 1e-5f);
            EXPECT_NEAR(SwellHeight({x, z}, 1.25 + period * 1000.0, amplitude, period, 9.f), now, 1e-4f);
        }
    }
    EXPECT_EQ(SwellHeight({3.f, 4.f}, 2.0, 0.f, period, 9.f), 0.f);
}

} // namespace
} // namespace engine
