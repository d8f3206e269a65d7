/*
 * Works the world box out of the object's transform on every call and stores nothing.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    return {WorldCenter(), WorldHalfExtents(), GetTransform().GetRotation()};
}

glm::vec3 BoxCollider::WorldCenter() const {
    return GetTransform().TransformPoint(m_Center);
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    // Size 2 at scale 3 gives 3.
    return 0.5f * m_Size * GetTransform().GetLossyScale();
}

} // namespace engine
