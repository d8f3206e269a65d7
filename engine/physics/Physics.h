#pragma once

#include "engine/geometry/Ray.h"

#include <limits>
#include <optional>

namespace engine {

class BoxCollider;

/// Where a ray met a collider.
struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.f};
    float distance = 0.f;
};

/// The nearest enabled collider of an active object on one of the layers of _LayerMask that the ray meets
/// within _MaxDistance, in the loaded scene.
std::optional<RaycastHit> Raycast(const Ray& _Ray, unsigned _LayerMask = ~0u,
                                  float _MaxDistance = std::numeric_limits<float>::infinity());

} // namespace engine
