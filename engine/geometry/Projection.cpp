/*
 * Maps points between world space and viewport pixels by chaining view, projection and viewport
 * steps. Going forward, a world point passes through ViewMatrix and ProjectionMatrix, is divided
 * by w and scaled to pixels; going back, a pixel and a depth become an eye-space point that the
 * inverted view matrix carries into the world. Both directions take the viewport from
 * ViewportPixels and derive the aspect from it, which keeps them inverses of each other. No state
 * is kept, and the conversions do not check the lens, so DescribeLensProblem has to be consulted
 * beforehand.
 */
#include "engine/geometry/Projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

// Turns the left-handed world frame (forward +z) into OpenGL's right-handed eye frame (forward -z).
constexpr glm::vec3 c_FlipZ{1.0f, 1.0f, -1.0f};

// The viewport pixel (x, y) in normalised device coordinates, -1 to +1 across the viewport.
glm::vec2 PixelToNdc(const glm::vec4& viewport, const glm::vec2& pixel) {
    // In an 800 by 600 viewport at the origin, pixel (400, 150) gives shares (0.5, 0.25) and so
    // (0, -0.5).
    return (pixel - glm::vec2(viewport.x, viewport.y)) / glm::vec2(viewport.z, viewport.w) * 2.0f - 1.0f;
}

glm::vec2 NdcToPixel(const glm::vec4& viewport, const glm::vec2& ndc) {
    return glm::vec2(viewport.x, viewport.y) + (ndc + 1.0f) * 0.5f * glm::vec2(viewport.z, viewport.w);
}

// The eye-space point that projects to `ndc` at depth `depth` in front of the camera.
glm::vec3 EyePointAtDepth(const CameraLens& lens, float aspect, const glm::vec2& ndc, float depth) {
    const glm::mat4 eyeFromClip = glm::inverse(ProjectionMatrix(lens, aspect));
    // An NDC z of -1 is the near plane. Undoing a perspective projection leaves w different from
    // 1, hence the divide below.
    const glm::vec4 onNearPlane = eyeFromClip * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec3 nearPoint = glm::vec3(onNearPlane) / onNearPlane.w;
    if (lens.orthographic) {
        // Orthographic rays are parallel, so x and y hold at every depth; z is negative because
        // eye space looks down -z.
        return glm::vec3(nearPoint.x, nearPoint.y, -depth);
    }
    // Through the camera centre, the ray's offsets from the axis grow in proportion to the depth.
    return nearPoint * (depth / lens.nearClip);
}

// Keeps the perspective divide finite for points in the camera's own plane.
float SafeDivisor(float w) {
    constexpr float c_Smallest = 1e-20f;
    if (std::abs(w) >= c_Smallest) {
        return w;
    }
    // Keeps the sign, even of -0, so a point barely behind the camera plane still projects to the
    // mirrored side.
    return std::signbit(w) ? -c_Smallest : c_Smallest;
}

} // namespace

// Reports only the first problem found. The range tests are negated comparisons, so a NaN fails
// them as well.
std::optional<std::string> DescribeLensProblem(const CameraLens& lens) {
    if (!lens.orthographic && !(lens.verticalFovDegrees > 0.0f && lens.verticalFovDegrees < 180.0f)) {
        return fmt::format("verticalFovDegrees must lie between 0 and 180 (exclusive), got {}",
                           lens.verticalFovDegrees);
    }
    if (lens.orthographic && !(lens.orthographicSize > 0.0f)) {
        return fmt::format("orthographicSize must be greater than 0, got {}", lens.orthographicSize);
    }
    // An orthographic near plane may lie at or behind the camera, but EyePointAtDepth divides by
    // nearClip for perspective.
    if (!lens.orthographic && !(lens.nearClip > 0.0f)) {
        return fmt::format("nearClip must be greater than 0 for a perspective camera, got {}", lens.nearClip);
    }
    if (!(lens.farClip > lens.nearClip) || !std::isfinite(lens.farClip)) {
        return fmt::format("farClip must be finite and greater than nearClip ({}), got {}", lens.nearClip,
                           lens.farClip);
    }
    if (!(lens.viewportRect.z > 0.0f && lens.viewportRect.w > 0.0f) || !std::isfinite(lens.viewportRect.x) ||
        !std::isfinite(lens.viewportRect.y)) {
        return fmt::format("viewportRect must be finite with a width and height greater than 0, got "
                           "({}, {}, {}, {})",
                           lens.viewportRect.x, lens.viewportRect.y, lens.viewportRect.z,
                           lens.viewportRect.w);
    }
    return std::nullopt;
}

glm::vec4 ViewportPixels(const CameraLens& lens, const ScreenSize& screen) {
    const glm::vec2 screenPixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const glm::vec2 origin = glm::vec2(lens.viewportRect.x, lens.viewportRect.y) * screenPixels;
    // A 0 by 0 screen becomes a 1 by 1 viewport, which keeps the aspect and PixelToNdc from
    // dividing by zero.
    const glm::vec2 size = glm::max(glm::vec2(lens.viewportRect.z, lens.viewportRect.w) * screenPixels, 1.0f);
    return glm::vec4(origin, size);
}

float ViewportAspect(const CameraLens& lens, const ScreenSize& screen) {
    const glm::vec4 viewport = ViewportPixels(lens, screen);
    return viewport.z / viewport.w;
}

glm::vec3 CameraForward(const CameraPose& pose) {
    // Rotating by a quaternion that is not of unit length would distort the vector, so it is
    // normalised first.
    return glm::normalize(pose.rotation) * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::mat4 ViewMatrix(const CameraPose& pose) {
    const glm::mat4 worldFromCamera =
        glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(glm::normalize(pose.rotation));
    // The flip stands on the left and so applies last: a point 5 units ahead has camera-space z =
    // 5, then eye z = -5.
    return glm::scale(glm::mat4(1.0f), c_FlipZ) * glm::inverse(worldFromCamera);
}

glm::mat4 ProjectionMatrix(const CameraLens& lens, float aspect) {
    if (lens.orthographic) {
        const float halfHeight = lens.orthographicSize;
        // With orthographicSize 5 and aspect 0.5, the view reaches 5 units up and down and 2.5 to
        // each side.
        const float halfWidth = halfHeight * aspect;
        return glm::orthoRH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, lens.nearClip, lens.farClip);
    }
    return glm::perspectiveRH_NO(glm::radians(lens.verticalFovDegrees), aspect, lens.nearClip, lens.farClip);
}

glm::vec3 WorldToScreenPoint(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                             const glm::vec3& worldPoint) {
    const glm::vec4 viewport = ViewportPixels(lens, screen);
    const glm::vec4 eye = ViewMatrix(pose) * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(lens, viewport.z / viewport.w) * eye;
    const glm::vec2 ndc = glm::vec2(clip) / SafeDivisor(clip.w);
    // Depth comes from eye space, before the projection, so it stays linear and in world units.
    return glm::vec3(NdcToPixel(viewport, ndc), -eye.z);
}

glm::vec3 ScreenToWorldPoint(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                             const glm::vec3& screenPoint) {
    const glm::vec4 viewport = ViewportPixels(lens, screen);
    const glm::vec2 ndc = PixelToNdc(viewport, glm::vec2(screenPoint));
    const glm::vec3 eye = EyePointAtDepth(lens, viewport.z / viewport.w, ndc, screenPoint.z);
    return glm::vec3(glm::inverse(ViewMatrix(pose)) * glm::vec4(eye, 1.0f));
}

Ray ScreenPointToRay(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                     const glm::vec2& screenPoint) {
    if (lens.orthographic) {
        // Each pixel gets its own origin at depth nearClip, while the direction is the same for
        // all pixels.
        return Ray{ScreenToWorldPoint(pose, lens, screen, glm::vec3(screenPoint, lens.nearClip)),
                   CameraForward(pose)};
    }
    // Any positive depth would give the same direction, since the points under one pixel lie on
    // one line through the camera.
    const glm::vec3 throughPixel = ScreenToWorldPoint(pose, lens, screen, glm::vec3(screenPoint, 1.0f));
    return Ray{pose.position, glm::normalize(throughPixel - pose.position)};
}

} // namespace engine
