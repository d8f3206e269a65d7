#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 MeshRenderer::ShapeToWorld() const {
    return glm::scale(GetTransform().GetLocalToWorldMatrix(), m_Size);
}

std::optional<MeshShape> MeshShapeFromName(std::string_view _Name) {
    if (_Name == "box") {
        return MeshShape::Box;
    }
    if (_Name == "cylinder") {
        return MeshShape::Cylinder;
    }
    if (_Name == "cone") {
        return MeshShape::Cone;
    }
    if (_Name == "plane") {
        return MeshShape::Plane;
    }
    return std::nullopt;
}

} // namespace engine
