/*
 * Normalises the object's forward axis on each call, so nothing is cached.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::Direction() const {
    return glm::normalize(GetTransform().Forward());
}

} // namespace engine
