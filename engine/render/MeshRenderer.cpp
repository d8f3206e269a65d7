/*
 * Places a shape in the world and looks up shapes by name.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 MeshRenderer::ShapeToWorld() const {
    // glm::scale multiplies on the right, so size acts first: with size 4, a corner at 0.5 moves
    // to 2 before the object's transform.
    return glm::scale(GetTransform().GetLocalToWorldMatrix(), m_Size);
}

std::optional<MeshShape> MeshShapeFromName(std::string_view _Name) {
    const NamedChoice<MeshShape>* shape = FindChoice(c_MeshShapes, _Name);
    return shape != nullptr ? std::optional<MeshShape>(shape->value) : std::nullopt;
}

} // namespace engine
