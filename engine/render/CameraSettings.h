#pragma once

#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Camera;
class Scene;
class Transform;

/// A camera as authored in content: where it stands, its rotation as pitch, yaw and roll in degrees,
/// its lens, viewport rect, drawing order and background.
struct CameraSettings {
    std::string name;
    glm::vec3 position{0.f};
    glm::vec3 rotation{0.f};
    bool orthographic = false;
    float fieldOfView = 60.f;
    float orthographicSize = 5.f;
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};
    float depth = 0.f;
    glm::vec4 background{0.f, 0.f, 0.f, 1.f};
    bool main = false;

    /// Reads the settings; a lens that cannot project (no field of view, an empty viewport ...) is
    /// reported with what is wrong.
    static CameraSettings Read(const JsonReader& _Reader);

    /// Creates an object with a camera set up this way, under the parent (or at the scene's root).
    Camera& Create(Scene& _Scene, Transform* _Parent = nullptr) const;
};

} // namespace engine
