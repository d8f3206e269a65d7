#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.GetLossyScale();
    return {transform.TransformPoint(m_Center), 0.5f * m_Size * scale, transform.GetRotation()};
}

} // namespace engine
