// What the renderer computes before it reaches OpenGL: the procedural shapes, their facet normals, the
// world-space batches, animated world matrices and camera layer masks.
#include "platform/sdl/MeshBuilder.h"
#include "platform/sdl/SceneRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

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

TEST(FacetNormals, EveryCornerCarriesItsTrianglesUnitNormal) {
    const std::vector<glm::vec3> box = BuildShape(engine::MeshShape::Box, 0);
    const std::vector<glm::vec3> normals = FacetNormals(box);
    ASSERT_EQ(normals.size(), box.size());
    for (std::size_t index = 0; index < box.size(); ++index) {
        EXPECT_NEAR(glm::length(normals[index]), 1.f, 1e-5f);
        // A box's facets face along one axis, and every corner lies in its facet's plane.
        const std::size_t first = index - index % 3;
        EXPECT_NEAR(glm::dot(normals[index], box[index] - box[first]), 0.f, 1e-5f);
        EXPECT_NEAR(std::abs(glm::dot(normals[index], box[first])), 0.5f, 1e-5f);
    }
    const std::vector<glm::vec3> flat{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}};
    EXPECT_EQ(FacetNormals(flat).front(), glm::vec3(0.f, 1.f, 0.f)) << "a triangle without area";
}

TEST(WaterCorners, EachCornerKnowsTheOthersInTurn) {
    const std::vector<glm::vec3> grid = BuildGrid(1);
    const std::vector<WaterVertex> corners = WaterCorners(grid);
    ASSERT_EQ(corners.size(), grid.size());
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const std::size_t first = index - index % 3;
        const auto at = [&](std::size_t _Offset) {
            const glm::vec3& point = grid[first + (index - first + _Offset) % 3];
            return glm::vec2(point.x, point.z);
        };
        EXPECT_EQ(corners[index].corner, at(0));
        EXPECT_EQ(corners[index].next, at(1));
        EXPECT_EQ(corners[index].last, at(2));
    }
}

// The batch holds each shape moved into the world, with normals that stay perpendicular to its facets
// under a stretch, and a usable normal when a scale of zero flattens the shape.
TEST(AppendMovedShape, MovesCornersAndTurnsNormalsWithTheFacets) {
    const std::vector<glm::vec3> cone = BuildShape(engine::MeshShape::Cone, 6);
    const std::vector<glm::vec3> normals = FacetNormals(cone);
    const glm::vec4 colour(0.2f, 0.4f, 0.6f, 0.5f);
    for (const glm::vec3& scale : {glm::vec3(1.f), glm::vec3(3.f, 0.5f, 2.f), glm::vec3(2.f, 0.f, 1.f)}) {
        const glm::mat4 world = glm::scale(
            glm::rotate(glm::translate(glm::mat4(1.f), {4.f, 1.f, -2.f}), 0.7f, glm::vec3(0.f, 1.f, 0.f)),
            scale);
        std::vector<LitVertex> batch{LitVertex{}};
        AppendMovedShape(cone, normals, world, colour, batch);
        ASSERT_EQ(batch.size(), cone.size() + 1) << "appended after what the batch held";
        for (std::size_t index = 0; index < cone.size(); ++index) {
            const LitVertex& vertex = batch[index + 1];
            EXPECT_EQ(vertex.color, colour);
            EXPECT_NEAR(glm::length(vertex.normal), 1.f, 1e-4f);
            const glm::vec3 expected(world * glm::vec4(cone[index], 1.f));
            EXPECT_NEAR(glm::length(vertex.position - expected), 0.f, 1e-4f);
            if (scale.y == 0.f) {
                continue; // the facets have no area left; only a unit normal is asked for
            }
            const std::size_t first = index - index % 3;
            const glm::vec3 edge = batch[index + 1].position - batch[first + 1].position;
            EXPECT_NEAR(glm::dot(vertex.normal, edge), 0.f, 1e-3f) << "corner " << index;
        }
    }
}

// A camera at the origin looking down -z, 60 degrees wide: boxes wholly beyond one side of the view are
// left out, and a box that reaches into it from outside on every side is kept.
TEST(OutsideView, LeavesOutOnlyBoxesBeyondOneClipPlane) {
    const glm::mat4 clip = glm::perspective(glm::radians(60.f), 1.f, 0.5f, 100.f);
    struct Case {
        glm::vec3 low;
        glm::vec3 high;
        bool outside;
    };
    for (const Case& box : {Case{{-1.f, -1.f, -11.f}, {1.f, 1.f, -9.f}, false},    // straight ahead
                            Case{{-1.f, -1.f, 2.f}, {1.f, 1.f, 4.f}, true},        // behind
                            Case{{30.f, -1.f, -11.f}, {32.f, 1.f, -9.f}, true},    // far to the right
                            Case{{-1.f, -1.f, -300.f}, {1.f, 1.f, -200.f}, true},  // past the far plane
                            Case{{-50.f, -50.f, -20.f}, {50.f, 50.f, 5.f}, false}, // around the camera
                            Case{{5.7f, -1.f, -11.f}, {8.f, 1.f, -9.f}, false}}) { // across the edge
        EXPECT_EQ(OutsideView(clip, box.low, box.high), box.outside)
            << box.low.x << "," << box.low.z << " to " << box.high.x << "," << box.high.z;
    }
}

// What the driver may have to cut: a box wholly inside the view (in x and y up to the guard band, in
// depth between the planes) needs nothing; one that reaches behind the near plane, past the far one or
// beyond the guard band does. Orthographic, so x and y in clip space are exact tenths of the box's.
TEST(ReachesPastClipPlanes, OnlyBoxesThatLeaveTheGuardedView) {
    const glm::mat4 clip = glm::ortho(-10.f, 10.f, -10.f, 10.f, 1.f, 100.f);
    struct Case {
        glm::vec3 low;
        glm::vec3 high;
        float guardBand;
        bool reaches;
    };
    for (const Case& box : {Case{{-2.f, -2.f, -50.f}, {2.f, 2.f, -40.f}, 1.f, false},    // inside
                            Case{{-2.f, -2.f, -50.f}, {10.f, 10.f, -40.f}, 1.f, false},  // on the edges
                            Case{{-2.f, -2.f, -50.f}, {10.5f, 2.f, -40.f}, 1.f, true},   // past the right
                            Case{{-2.f, -2.f, -50.f}, {10.5f, 2.f, -40.f}, 2.f, false},  // within the band
                            Case{{-2.f, -20.5f, -50.f}, {2.f, 2.f, -40.f}, 2.f, true},   // past the band
                            Case{{-2.f, -2.f, -50.f}, {2.f, 2.f, 0.f}, 1.f, true},       // behind the near
                            Case{{-2.f, -2.f, -150.f}, {2.f, 2.f, -40.f}, 1.f, true}}) { // past the far
        EXPECT_EQ(ReachesPastClipPlanes(clip, box.low, box.high, box.guardBand), box.reaches)
            << box.low.x << "," << box.low.y << "," << box.low.z << " to " << box.high.x << "," << box.high.y
            << "," << box.high.z << " band " << box.guardBand;
    }
    // A perspective view: a box around the camera reaches behind it.
    const glm::mat4 perspective = glm::perspective(glm::radians(60.f), 1.f, 0.5f, 100.f);
    EXPECT_TRUE(ReachesPastClipPlanes(perspective, glm::vec3(-1.f), glm::vec3(1.f), 1.f));
    EXPECT_FALSE(ReachesPastClipPlanes(perspective, {-1.f, -1.f, -11.f}, {1.f, 1.f, -9.f}, 1.f));
}

// Six cells a side in tiles of four: the same cells as the plain grid, the first tile's sixteen cells
// first, and the tiles cut short at the far edges.
TEST(WaterGrid, TilesHoldTheSameCellsOneRunEach) {
    const std::vector<glm::vec3> plain = BuildGrid(6);
    const std::vector<glm::vec3> tiled = BuildGrid(6, 4);
    ASSERT_EQ(tiled.size(), plain.size());
    const auto key = [](const glm::vec3& _Point) {
        return std::make_pair(_Point.x, _Point.z);
    };
    std::vector<std::pair<float, float>> plainPoints;
    std::vector<std::pair<float, float>> tiledPoints;
    for (std::size_t index = 0; index < plain.size(); ++index) {
        plainPoints.push_back(key(plain[index]));
        tiledPoints.push_back(key(tiled[index]));
    }
    std::sort(plainPoints.begin(), plainPoints.end());
    std::sort(tiledPoints.begin(), tiledPoints.end());
    EXPECT_EQ(tiledPoints, plainPoints);
    const float tileEnd = -0.5f + 4.f / 6.f + 1e-5f;
    for (std::size_t index = 0; index < 16 * 6; ++index) {
        EXPECT_LE(tiled[index].x, tileEnd);
        EXPECT_LE(tiled[index].z, tileEnd);
    }
    EXPECT_GT(tiled[16 * 6].x, tileEnd - 1e-4f) << "the second tile starts beside the first";
    EXPECT_EQ(BuildGrid(3, 0), BuildGrid(3, 9)) << "a tile larger than the grid is the whole grid";
}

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

engine::AnimatorController SinkingController() {
    engine::AnimatorController controller;
    controller.states = {{"Die", 1.f, false, "", engine::AnimatorMotion::Sink}};
    return controller;
}

TEST(AnimatorPoses, PoseMovesAndScalesInTheNearestActiveAnimatorsSpace) {
    engine::Engine engine;
    engine.Context().scenes.Register("Empty", [](engine::Scene&) {});
    engine.Context().LoadSceneNow("Empty");
    engine::Scene& scene = *engine.GetScene();
    engine::GameObject& enemy = scene.CreateGameObject("Enemy");
    enemy.GetTransform().SetPosition({10.f, 0.f, 0.f});
    engine::GameObject& body = scene.CreateGameObject("Body", &enemy.GetTransform());
    body.GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    engine::GameObject& hat = scene.CreateGameObject("Hat", &body.GetTransform());
    const glm::mat4 world = hat.GetTransform().GetLocalToWorldMatrix();
    AnimatorPoses poses;
    poses.Gather(scene);
    EXPECT_EQ(poses.Apply(hat.GetTransform(), world), world) << "nothing animates it yet";

    auto& animator = enemy.AddComponent<engine::Animator>();
    animator.SetController(SinkingController());
    animator.Play("Die", 0, 0.5f); // half its size, sunk by a quarter unit
    // A nearer animator that is off leaves the hat to the enemy's.
    auto& bodyAnimator = body.AddComponent<engine::Animator>();
    bodyAnimator.SetEnabled(false);
    EXPECT_EQ(poses.Apply(hat.GetTransform(), world), world) << "the poses are those gathered last";
    poses.Gather(scene);
    const glm::vec3 moved = poses.Apply(hat.GetTransform(), world) * glm::vec4(0.f, 0.f, 0.f, 1.f);
    EXPECT_NEAR(moved.x, 10.f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.5f - 0.25f, 1e-4f);

    // Switched on, the nearer one (playing nothing) wins over the sinking one above it.
    bodyAnimator.SetEnabled(true);
    poses.Gather(scene);
    EXPECT_EQ(poses.Apply(hat.GetTransform(), world), world);

    bodyAnimator.SetEnabled(false);
    animator.SetEnabled(false);
    poses.Gather(scene);
    EXPECT_EQ(poses.Apply(hat.GetTransform(), world), world);
}

} // namespace
} // namespace platform
