// What the renderer computes before it reaches OpenGL: the procedural shapes, animated world matrices
// and camera layer masks.
#include "platform/sdl/MeshBuilder.h"
#include "platform/sdl/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

struct ShapeCase {
    engine::MeshShape shape;
    int sides;
    std::size_t triangles;
};

class ShapeBuilding : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeBuilding, FillsTheUnitBoxWithWholeUsableTriangles) {
    const std::vector<glm::vec3> vertices = BuildShape(GetParam().shape, GetParam().sides);
    ASSERT_EQ(vertices.size() % 3, 0u);
    EXPECT_EQ(vertices.size() / 3, GetParam().triangles);
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (std::size_t index = 0; index < vertices.size(); index += 3) {
        const glm::vec3 normal =
            glm::cross(vertices[index + 1] - vertices[index], vertices[index + 2] - vertices[index]);
        EXPECT_GT(glm::length(normal), 1e-4f) << "triangle " << index / 3 << " has no area";
        for (int corner = 0; corner < 3; ++corner) {
            low = glm::min(low, vertices[index + static_cast<std::size_t>(corner)]);
            high = glm::max(high, vertices[index + static_cast<std::size_t>(corner)]);
        }
    }
    // With only three sides a cone's base does not reach across the whole box.
    EXPECT_NEAR(high.x - low.x, GetParam().sides == 1 ? 0.75f : 1.f, 0.05f);
    EXPECT_LE(high.z - low.z, 1.f + 1e-5f);
    EXPECT_LE(high.y, 0.5f);
    EXPECT_GE(low.y, -0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeBuilding,
                         ::testing::Values(ShapeCase{engine::MeshShape::Box, 0, 12},
                                           ShapeCase{engine::MeshShape::Cylinder, 8, 32},
                                           ShapeCase{engine::MeshShape::Cone, 7, 14},
                                           ShapeCase{engine::MeshShape::Cone, 1, 6}, // at least three sides
                                           ShapeCase{engine::MeshShape::Plane, 0, 2}));

TEST(MeshShapeNames, ContentNamesEveryShapeAndNothingElse) {
    EXPECT_EQ(engine::MeshShapeFromName("cylinder"), engine::MeshShape::Cylinder);
    EXPECT_EQ(engine::MeshShapeFromName("plane"), engine::MeshShape::Plane);
    EXPECT_FALSE(engine::MeshShapeFromName("Box"));
    EXPECT_FALSE(engine::MeshShapeFromName(""));
}

TEST(CameraLayers, MaskBitsChooseTheLayersDrawn) {
    EXPECT_TRUE(CameraDrawsLayer(~0u, 0));
    EXPECT_TRUE(CameraDrawsLayer(1u << 5, 5));
    EXPECT_FALSE(CameraDrawsLayer(1u << 5, 4));
    EXPECT_FALSE(CameraDrawsLayer(~0u, 32));
    EXPECT_FALSE(CameraDrawsLayer(~0u, -1));
}

TEST(AnimatedWorld, PoseMovesAndScalesInTheAnimatedObjectsSpace) {
    engine::Engine engine;
    engine.Context().scenes.Register("Empty", [](engine::Scene&) {});
    engine.Context().LoadSceneNow("Empty");
    engine::Scene& scene = *engine.GetScene();
    engine::GameObject& enemy = scene.CreateGameObject("Enemy");
    enemy.GetTransform().SetPosition({10.f, 0.f, 0.f});
    engine::GameObject& body = scene.CreateGameObject("Body", &enemy.GetTransform());
    body.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    const glm::mat4 world = body.GetTransform().GetLocalToWorldMatrix();
    EXPECT_EQ(AnimatedWorld(body.GetTransform(), world), world) << "nothing animates it yet";

    auto& animator = enemy.AddComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.states = {{"Die", 1.f, false, "", engine::AnimatorMotion::Sink}};
    animator.SetController(controller);
    animator.Play("Die", 0, 0.5f); // half its size, sunk by a quarter unit
    const glm::vec3 moved = AnimatedWorld(body.GetTransform(), world) * glm::vec4(0.f, 0.f, 0.f, 1.f);
    EXPECT_NEAR(moved.x, 10.f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.5f - 0.25f, 1e-4f);
    animator.SetEnabled(false);
    EXPECT_EQ(AnimatedWorld(body.GetTransform(), world), world);
}

} // namespace
} // namespace platform
