#pragma once

#include <glm/glm.hpp>

namespace engine {

// A half-line in world space: every point origin + direction * t for t >= 0.
// The direction is normalised, so t is a distance in world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point at distance t along the ray.
    glm::vec3 At(float t) const { return origin + direction * t; }
};

} // namespace engine
