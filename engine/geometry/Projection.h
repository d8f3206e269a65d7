#pragma once

#include "engine/geometry/Ray.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>

// Projection between the world and the screen for perspective and orthographic cameras.
//
// World: left-handed, +x right, +y up, +z forward (away from the camera, where the enemies come from).
// A camera looks along its local +z, with its local +x to the right and local +y up on screen.
// Screen: pixels, origin at the bottom-left corner of the window, x right, y up. The z of a screen point
// is its depth: the distance along the camera's forward axis in world units (negative behind the camera).
// Each camera draws into its viewport rect, given in normalised screen coordinates (x, y, width, height),
// so that two cameras can share the portrait screen.

namespace engine {

// Where a camera is and which way it faces (local +z is forward).
struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // w, x, y, z: looking along world +z
};

// How a camera turns its view into an image. Check authored lenses with DescribeLensProblem.
struct CameraLens {
    bool orthographic = false;
    float verticalFovDegrees = 60.0f; // perspective only: the full vertical opening angle
    float orthographicSize = 5.0f;    // orthographic only: half of the visible height in world units
    float nearClip = 0.1f;
    float farClip = 1000.0f;
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height as shares of the screen
};

// The window's drawable size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// What is wrong with a lens, naming the field, or nothing when the lens can be used. Camera components
// call this on their authored values so that a bad lens is reported instead of producing NaN.
std::optional<std::string> DescribeLensProblem(const CameraLens& lens);

// The camera's viewport in pixels (x, y, width, height), from the bottom-left corner of the screen.
// Width and height are at least one pixel, so a minimised window still gives finite projections.
glm::vec4 ViewportPixels(const CameraLens& lens, const ScreenSize& screen);

// Width over height of the camera's viewport in pixels: the aspect that ProjectionMatrix expects.
float ViewportAspect(const CameraLens& lens, const ScreenSize& screen);

// The world's forward direction (local +z) of the camera.
glm::vec3 CameraForward(const CameraPose& pose);

// World space to OpenGL eye space. Because the world is left-handed and OpenGL's eye space is right-handed
// and looks down its -z, this matrix also flips z: a point at depth d in front of the camera lands at
// eye z = -d, while right stays +x and up stays +y.
glm::mat4 ViewMatrix(const CameraPose& pose);

// Eye space to OpenGL clip space (depth from -1 at the near plane to +1 at the far plane). `aspect` is
// the viewport's width over height; an orthographic lens shows orthographicSize * aspect to each side.
glm::mat4 ProjectionMatrix(const CameraLens& lens, float aspect);

// A world point as seen on screen: x, y in pixels (inside the camera's viewport when the point is in
// view), z its depth along the camera's forward axis. For a perspective camera a point behind the camera
// (z < 0) projects through the camera centre to the mirrored position; callers check z before using x, y.
glm::vec3 WorldToScreenPoint(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                             const glm::vec3& worldPoint);

// The world point under the screen pixel (x, y) at depth z along the camera's forward axis: the inverse
// of WorldToScreenPoint.
glm::vec3 ScreenToWorldPoint(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                             const glm::vec3& screenPoint);

// The ray through a screen pixel. A perspective ray starts at the camera position and passes through the
// pixel; an orthographic ray starts on the near plane under the pixel and runs along the camera's forward.
Ray ScreenPointToRay(const CameraPose& pose, const CameraLens& lens, const ScreenSize& screen,
                     const glm::vec2& screenPoint);

} // namespace engine
