#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A box in world space: centred on `center`, reaching `halfExtents` along each of its own axes, and turned
// by `rotation`. A scaled collider hands over its half extents already multiplied by the world scale.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // w, x, y, z: no rotation
};

} // namespace engine
