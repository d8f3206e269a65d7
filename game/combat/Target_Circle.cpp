/*
 * Moves from the centre towards the source by the radius, even when the source is inside the
 * sphere.
 */
#include "game/combat/Target_Circle.h"

#include "engine/core/Transform.h"

namespace game {

namespace {
/// Shorter directions than this count as none.
constexpr float c_MinDirectionLength = 0.00001f;
} // namespace

glm::vec3 Target_Circle::GetTarget(const glm::vec3& _FromPos) const {
    const glm::vec3 centre = GetTransform().GetPosition();
    const glm::vec3 towardsSource = _FromPos - centre;
    const float length = glm::length(towardsSource);
    // With radius 2 and a source at (3, 4, 0) from the centre, the length is 5 and the aim point
    // (1.2, 1.6, 0).
    const glm::vec3 direction = length > c_MinDirectionLength ? towardsSource / length : glm::vec3(0.f);
    return centre + direction * m_Radius;
}

} // namespace game
