/*
 * Builds a left-handed look rotation with glm, after normalising the direction and replacing an up
 * hint that would leave no side axis.
 */
#include "game/combat/Orientation.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

glm::quat LookRotation(const glm::vec3& _Forward, const glm::vec3& _Up) {
    const float length = glm::length(_Forward);
    if (length <= 1e-6f) {
        return glm::identity<glm::quat>();
    }
    const glm::vec3 forward = _Forward / length;
    glm::vec3 up = _Up;
    // Parallel vectors have a zero cross product, as when looking straight up.
    if (glm::length(glm::cross(up, forward)) <= 1e-6f) {
        up = glm::vec3(0.f, 0.f, 1.f);
    }
    return glm::quatLookAtLH(forward, up);
}

} // namespace game
