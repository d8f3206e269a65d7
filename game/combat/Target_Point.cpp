/*
 * Gives the object's current position, wherever the source is.
 */
#include "game/combat/Target_Point.h"

#include "engine/core/Transform.h"

namespace game {

glm::vec3 Target_Point::GetTarget(const glm::vec3& /*_FromPos*/) const {
    return GetTransform().GetPosition();
}

} // namespace game
