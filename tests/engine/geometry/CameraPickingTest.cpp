#include "engine/geometry/Projection.h"
#include "engine/geometry/RayBox.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

const ScreenSize c_Portrait{1080, 1920};

struct PickingCamera {
    std::string name;
    CameraPose pose;
    CameraLens lens;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const PickingCamera& c, std::ostream* os) {
    *os << c.name;
}

// A world camera high behind the raft looking down at the sea, and a grid camera looking straight down,
// each on its own part of the portrait screen.
PickingCamera WorldCamera() {
    CameraLens lens;
    lens.verticalFovDegrees = 45.0f;
    lens.viewportRect = {0.0f, 0.4f, 1.0f, 0.6f};
    const glm::quat pitchDown = glm::angleAxis(glm::radians(35.0f), glm::vec3(1, 0, 0));
    const glm::quat yaw = glm::angleAxis(glm::radians(-12.0f), glm::vec3(0, 1, 0));
    return {"WorldCamera", {{0.0f, 12.0f, -15.0f}, yaw * pitchDown}, lens};
}

PickingCamera GridCamera() {
    CameraLens lens;
    lens.orthographic = true;
    lens.orthographicSize = 4.0f;
    lens.viewportRect = {0.0f, 0.0f, 1.0f, 0.4f};
    const glm::quat lookDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    return {"GridCamera", {{1.0f, 20.0f, 3.0f}, lookDown}, lens};
}

class PickThroughCamera : public ::testing::TestWithParam<PickingCamera> {
protected:
    // A small turned crate somewhere in the camera's view.
    OrientedBox CrateInView() const {
        const PickingCamera& camera = GetParam();
        const glm::vec3 forward = CameraForward(camera.pose);
        const glm::vec3 centre = camera.pose.position + forward * 14.0f + glm::vec3(1.0f, 0.0f, 0.5f);
        return {centre, {0.4f, 0.3f, 0.5f}, glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))};
    }

    Ray RayAtPixel(const glm::vec2& pixel) const {
        return ScreenPointToRay(GetParam().pose, GetParam().lens, c_Portrait, pixel);
    }

    glm::vec2 PixelOf(const glm::vec3& world) const {
        return glm::vec2(WorldToScreenPoint(GetParam().pose, GetParam().lens, c_Portrait, world));
    }
};

INSTANTIATE_TEST_SUITE_P(Cameras, PickThroughCamera, ::testing::Values(WorldCamera(), GridCamera()),
                         [](const ::testing::TestParamInfo<PickingCamera>& info) { return info.param.name; });

TEST_P(PickThroughCamera, RayThroughAProjectedPointHitsTheBoxThere) {
    const OrientedBox crate = CrateInView();
    const Ray ray = RayAtPixel(PixelOf(crate.center));

    const std::optional<float> hit = IntersectRayOrientedBox(ray, crate);
    ASSERT_TRUE(hit.has_value());
    // The ray passes through the centre, so it enters before reaching it and no further than the
    // box's half diagonal before it.
    const float toCentre = glm::dot(crate.center - ray.origin, ray.direction);
    EXPECT_LT(*hit, toCentre);
    EXPECT_GT(*hit, toCentre - glm::length(crate.halfExtents) - 1e-4f);
    EXPECT_LT(glm::length(glm::cross(crate.center - ray.origin, ray.direction)), 1e-3f);
}

TEST_P(PickThroughCamera, PixelBesideTheBoxMisses) {
    const OrientedBox crate = CrateInView();
    const glm::vec3 right = glm::normalize(GetParam().pose.rotation) * glm::vec3(1, 0, 0);
    const glm::vec3 besideCrate = crate.center + right * 2.0f;
    EXPECT_FALSE(IntersectRayOrientedBox(RayAtPixel(PixelOf(besideCrate)), crate).has_value());
}

// Picking keeps the closest hit: a crate in front of another along the same screen point wins, listed
// first or last.
TEST_P(PickThroughCamera, NearestOfTwoBoxesOnTheSamePixelWins) {
    const OrientedBox farCrate = CrateInView();
    const glm::vec2 pixel = PixelOf(farCrate.center);
    const Ray ray = RayAtPixel(pixel);
    OrientedBox nearCrate = farCrate;
    nearCrate.center = ray.At(glm::dot(farCrate.center - ray.origin, ray.direction) - 4.0f);

    for (const auto& boxes : {std::vector<OrientedBox>{farCrate, nearCrate}, {nearCrate, farCrate}}) {
        std::optional<float> nearest;
        glm::vec3 pickedCentre(0.0f);
        for (const OrientedBox& box : boxes) {
            const std::optional<float> hit = IntersectRayOrientedBox(ray, box);
            if (hit && (!nearest || *hit < *nearest)) {
                nearest = hit;
                pickedCentre = box.center;
            }
        }
        ASSERT_TRUE(nearest.has_value());
        EXPECT_EQ(pickedCentre, nearCrate.center);
    }
}

} // namespace
} // namespace engine
