#include "engine/geometry/Projection.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float c_PixelTolerance = 1e-2f;
constexpr float c_WorldTolerance = 1e-3f;

const ScreenSize c_Portrait{1080, 1920};

// Pitched down, turned to the side and slightly rolled, so that no axis of the camera lines up with the
// world's and a mix-up of axes or signs shows.
CameraPose TiltedPose() {
    const glm::quat yaw = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));
    return CameraPose{{2.0f, 8.0f, -6.0f}, yaw * pitch * roll};
}

// A world camera over the top of the portrait screen, not touching its edges.
CameraLens PerspectiveOverTopOfScreen() {
    CameraLens lens;
    lens.orthographic = false;
    lens.verticalFovDegrees = 50.0f;
    lens.nearClip = 0.3f;
    lens.farClip = 200.0f;
    lens.viewportRect = {0.1f, 0.45f, 0.8f, 0.55f};
    return lens;
}

// A grid camera over the bottom of the screen.
CameraLens OrthographicOverBottomOfScreen() {
    CameraLens lens;
    lens.orthographic = true;
    lens.orthographicSize = 6.0f;
    lens.nearClip = 0.5f;
    lens.farClip = 100.0f;
    lens.viewportRect = {0.0f, 0.05f, 1.0f, 0.4f};
    return lens;
}

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

glm::vec2 ViewportCentre(const CameraLens& lens, const ScreenSize& screen) {
    const glm::vec4 viewport = ViewportPixels(lens, screen);
    return glm::vec2(viewport.x, viewport.y) + glm::vec2(viewport.z, viewport.w) * 0.5f;
}

struct CameraKind {
    std::string name;
    CameraLens lens;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const CameraKind& c, std::ostream* os) {
    *os << c.name;
}

class EachCameraKind : public ::testing::TestWithParam<CameraKind> {
protected:
    const CameraPose pose = TiltedPose();
    const CameraLens& lens() const { return GetParam().lens; }
};

INSTANTIATE_TEST_SUITE_P(Lenses, EachCameraKind,
                         ::testing::Values(CameraKind{"Perspective", PerspectiveOverTopOfScreen()},
                                           CameraKind{"Orthographic", OrthographicOverBottomOfScreen()}),
                         [](const ::testing::TestParamInfo<CameraKind>& info) { return info.param.name; });

TEST_P(EachCameraKind, ScreenToWorldToScreenComesBack) {
    const glm::vec4 viewport = ViewportPixels(lens(), c_Portrait);
    const std::vector<glm::vec2> pixels{
        ViewportCentre(lens(), c_Portrait),
        {viewport.x, viewport.y},
        {viewport.x + viewport.z, viewport.y + viewport.w},
        {viewport.x + 0.2f * viewport.z, viewport.y + 0.9f * viewport.w},
        {5.0f, 1900.0f}, // outside this camera's viewport: still a valid point of its projection
    };
    for (const glm::vec2& pixel : pixels) {
        for (const float depth : {0.7f, 7.5f, 60.0f}) {
            const glm::vec3 screenPoint(pixel, depth);
            const glm::vec3 world = ScreenToWorldPoint(pose, lens(), c_Portrait, screenPoint);
            const glm::vec3 back = WorldToScreenPoint(pose, lens(), c_Portrait, world);
            EXPECT_NEAR(back.x, screenPoint.x, c_PixelTolerance) << "pixel " << pixel.x << "," << pixel.y;
            EXPECT_NEAR(back.y, screenPoint.y, c_PixelTolerance) << "pixel " << pixel.x << "," << pixel.y;
            EXPECT_NEAR(back.z, depth, c_WorldTolerance);
        }
    }
}

TEST_P(EachCameraKind, WorldToScreenToWorldComesBack) {
    const glm::vec3 forward = CameraForward(pose);
    for (const glm::vec3& offset :
         {glm::vec3(0.0f), glm::vec3(1.5f, -0.7f, 0.3f), glm::vec3(-3.0f, 2.0f, 1.0f)}) {
        const glm::vec3 world = pose.position + forward * 12.0f + offset;
        const glm::vec3 screen = WorldToScreenPoint(pose, lens(), c_Portrait, world);
        ExpectVecNear(ScreenToWorldPoint(pose, lens(), c_Portrait, screen), world, c_WorldTolerance);
    }
}

TEST_P(EachCameraKind, ViewportCentreLiesOnTheForwardAxis) {
    const glm::vec3 forward = CameraForward(pose);
    const glm::vec2 centre = ViewportCentre(lens(), c_Portrait);
    for (const float depth : {1.0f, 25.0f}) {
        ExpectVecNear(ScreenToWorldPoint(pose, lens(), c_Portrait, glm::vec3(centre, depth)),
                      pose.position + forward * depth, c_WorldTolerance);
        const glm::vec3 projected =
            WorldToScreenPoint(pose, lens(), c_Portrait, pose.position + forward * depth);
        ExpectVecNear(projected, glm::vec3(centre, depth), c_PixelTolerance);
    }
    const Ray ray = ScreenPointToRay(pose, lens(), c_Portrait, centre);
    ExpectVecNear(ray.direction, forward, 1e-5f);
    const glm::vec3 expectedOrigin =
        lens().orthographic ? pose.position + forward * lens().nearClip : pose.position;
    ExpectVecNear(ray.origin, expectedOrigin, c_WorldTolerance);
}

TEST_P(EachCameraKind, RaysAreUnitLengthAndPassThroughThePixel) {
    const glm::vec4 viewport = ViewportPixels(lens(), c_Portrait);
    const glm::vec2 pixel(viewport.x + 0.8f * viewport.z, viewport.y + 0.15f * viewport.w);
    const Ray ray = ScreenPointToRay(pose, lens(), c_Portrait, pixel);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    for (const float distance : {2.0f, 30.0f}) {
        const glm::vec3 screen = WorldToScreenPoint(pose, lens(), c_Portrait, ray.At(distance));
        EXPECT_NEAR(screen.x, pixel.x, c_PixelTolerance);
        EXPECT_NEAR(screen.y, pixel.y, c_PixelTolerance);
    }
}

// The renderer reuses these matrices, so they must follow OpenGL's clip conventions: the near plane at
// normalised depth -1, the far plane at +1, and x, y inside [-1, 1] for what the viewport shows.
TEST_P(EachCameraKind, MatricesFollowOpenGlClipConventions) {
    const glm::mat4 viewProjection =
        ProjectionMatrix(lens(), ViewportAspect(lens(), c_Portrait)) * ViewMatrix(pose);
    const glm::vec3 forward = CameraForward(pose);
    const auto ndcOf = [&](const glm::vec3& world) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    ExpectVecNear(ndcOf(pose.position + forward * lens().nearClip), {0.0f, 0.0f, -1.0f}, 1e-4f);
    ExpectVecNear(ndcOf(pose.position + forward * lens().farClip), {0.0f, 0.0f, 1.0f}, 1e-3f);

    const glm::vec4 viewport = ViewportPixels(lens(), c_Portrait);
    const glm::vec3 topRightCorner = ScreenToWorldPoint(
        pose, lens(), c_Portrait, {viewport.x + viewport.z, viewport.y + viewport.w, 10.0f});
    const glm::vec3 ndc = ndcOf(topRightCorner);
    EXPECT_NEAR(ndc.x, 1.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, 1.0f, 1e-4f);
}

// Round trips cannot tell a mirrored convention from the right one, so pin the directions with an
// unturned camera whose answers are known: world +x is screen right, +y is screen up, +z is depth.
TEST(ProjectionDirections, PerspectiveShowsRightAsRightAndUpAsUp) {
    const CameraPose atOrigin;
    CameraLens lens;
    lens.verticalFovDegrees = 90.0f; // at depth d the viewport reaches d to each side
    const ScreenSize square{1000, 1000};

    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, square, {0, 0, 4}), {500, 500, 4}, c_PixelTolerance);
    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, square, {4, 0, 4}), {1000, 500, 4}, c_PixelTolerance);
    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, square, {0, -2, 4}), {500, 250, 4}, c_PixelTolerance);
}

TEST(ProjectionDirections, OrthographicSizeIsHalfTheHeightAndWidthFollowsTheAspect) {
    const CameraPose atOrigin;
    CameraLens lens;
    lens.orthographic = true;
    lens.orthographicSize = 5.0f;
    const ScreenSize wide{1000, 500};

    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, wide, {10, 0, 3}), {1000, 250, 3}, c_PixelTolerance);
    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, wide, {0, -5, 3}), {500, 0, 3}, c_PixelTolerance);
    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, wide, {-5, 2.5f, 30}), {250, 375, 30}, c_PixelTolerance);
}

// Turned a quarter turn to the right, a camera looks along world +x and has world -z on its right, as in
// any left-handed frame with y up.
TEST(ProjectionDirections, TurnedCameraKeepsTheLeftHandedFrame) {
    const CameraPose lookingAlongX{{0, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))};
    CameraLens lens;
    lens.verticalFovDegrees = 90.0f;
    const ScreenSize square{1000, 1000};

    ExpectVecNear(CameraForward(lookingAlongX), {1, 0, 0}, 1e-6f);
    ExpectVecNear(WorldToScreenPoint(lookingAlongX, lens, square, {5, 0, -5}), {1000, 500, 5},
                  c_PixelTolerance);
    ExpectVecNear(ViewMatrix(lookingAlongX) * glm::vec4(5, 0, 0, 1), {0, 0, -5}, 1e-5f);
}

TEST(ProjectionDirections, PointsBehindTheCameraHaveNegativeDepth) {
    const CameraPose pose = TiltedPose();
    const glm::vec3 behind = pose.position - CameraForward(pose) * 3.0f;
    for (const CameraLens& lens : {PerspectiveOverTopOfScreen(), OrthographicOverBottomOfScreen()}) {
        EXPECT_NEAR(WorldToScreenPoint(pose, lens, c_Portrait, behind).z, -3.0f, c_WorldTolerance);
    }
}

// Only the camera's own share of the screen counts: a point on the forward axis lands in the centre of
// the viewport rect, and the aspect is that of the rect in pixels.
TEST(ProjectionViewport, RectPlacesAndShapesTheImage) {
    const CameraLens lens = PerspectiveOverTopOfScreen();
    const glm::vec4 viewport = ViewportPixels(lens, c_Portrait);
    EXPECT_NEAR(viewport.x, 108.0f, 1e-3f);
    EXPECT_NEAR(viewport.y, 864.0f, 1e-3f);
    EXPECT_NEAR(viewport.z, 864.0f, 1e-3f);
    EXPECT_NEAR(viewport.w, 1056.0f, 1e-3f);
    EXPECT_NEAR(ViewportAspect(lens, c_Portrait), 864.0f / 1056.0f, 1e-6f);

    const CameraPose atOrigin;
    ExpectVecNear(WorldToScreenPoint(atOrigin, lens, c_Portrait, {0, 0, 9}), {540, 1392, 9},
                  c_PixelTolerance);
}

// A minimised window may report a zero size; the projection must stay finite rather than spread NaN
// through everything picked from the screen.
TEST(ProjectionViewport, ZeroSizedScreenStaysFinite) {
    const CameraPose pose = TiltedPose();
    for (const CameraLens& lens : {PerspectiveOverTopOfScreen(), OrthographicOverBottomOfScreen()}) {
        const glm::vec3 world = ScreenToWorldPoint(pose, lens, ScreenSize{0, 0}, {0, 0, 5});
        const glm::vec3 screen = WorldToScreenPoint(pose, lens, ScreenSize{0, 0}, {1, 2, 3});
        const Ray ray = ScreenPointToRay(pose, lens, ScreenSize{0, 0}, {0, 0});
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(world[i]));
            EXPECT_TRUE(std::isfinite(screen[i]));
            EXPECT_TRUE(std::isfinite(ray.direction[i]));
        }
    }
}

struct LensCase {
    std::string name;
    CameraLens lens;
    std::string namedField; // empty when the lens is usable
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const LensCase& c, std::ostream* os) {
    *os << c.name;
}

CameraLens Changed(CameraLens lens, void (*change)(CameraLens&)) {
    change(lens);
    return lens;
}

class LensCheck : public ::testing::TestWithParam<LensCase> {};

TEST_P(LensCheck, NamesTheBadField) {
    const LensCase& c = GetParam();
    const std::optional<std::string> problem = DescribeLensProblem(c.lens);
    if (c.namedField.empty()) {
        EXPECT_FALSE(problem.has_value()) << *problem;
    } else {
        ASSERT_TRUE(problem.has_value());
        EXPECT_NE(problem->find(c.namedField), std::string::npos) << *problem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LensCheck,
    ::testing::Values(
        LensCase{"DefaultIsUsable", CameraLens{}, ""},
        LensCase{"TestPerspectiveLensIsUsable", PerspectiveOverTopOfScreen(), ""},
        LensCase{"OrthographicMayStartAtZero",
                 Changed(OrthographicOverBottomOfScreen(), [](CameraLens& l) { l.nearClip = 0.0f; }), ""},
        LensCase{"ZeroFieldOfView", Changed({}, [](CameraLens& l) { l.verticalFovDegrees = 0.0f; }),
                 "verticalFovDegrees"},
        LensCase{"StraightAngleFieldOfView",
                 Changed({}, [](CameraLens& l) { l.verticalFovDegrees = 180.0f; }), "verticalFovDegrees"},
        LensCase{"NanFieldOfView", Changed({}, [](CameraLens& l) { l.verticalFovDegrees = std::nanf(""); }),
                 "verticalFovDegrees"},
        LensCase{"ZeroOrthographicSize",
                 Changed(OrthographicOverBottomOfScreen(), [](CameraLens& l) { l.orthographicSize = 0.0f; }),
                 "orthographicSize"},
        LensCase{"PerspectiveNearAtZero", Changed({}, [](CameraLens& l) { l.nearClip = 0.0f; }), "nearClip"},
        LensCase{"FarBeforeNear", Changed({}, [](CameraLens& l) { l.farClip = 0.05f; }), "farClip"},
        LensCase{"InfiniteFar", Changed({}, [](CameraLens& l) { l.farClip = INFINITY; }), "farClip"},
        LensCase{"EmptyViewport", Changed({}, [](CameraLens& l) { l.viewportRect.w = 0.0f; }),
                 "viewportRect"}),
    [](const ::testing::TestParamInfo<LensCase>& info) { return info.param.name; });

} // namespace
} // namespace engine
