#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/OrientedBox.h"

#include <glm/glm.hpp>

namespace engine {

/// A box that physics rays can hit, on its object's layer. Centre and size are in the object's local
/// space and follow its world position, rotation and scale.
class BoxCollider : public Component {
public:
    explicit BoxCollider(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec3& GetCenter() const { return m_Center; }
    void SetCenter(const glm::vec3& _Center) { m_Center = _Center; }
    const glm::vec3& GetSize() const { return m_Size; }
    void SetSize(const glm::vec3& _Size) { m_Size = _Size; }

    /// The box in world space.
    OrientedBox WorldBox() const;
    /// The box's centre in world space, as WorldBox places it.
    glm::vec3 WorldCenter() const;
    /// Half the box's size in world units along its own axes, as WorldBox has it.
    glm::vec3 WorldHalfExtents() const;

private:
    glm::vec3 m_Center{0.f};
    glm::vec3 m_Size{1.f};
};

} // namespace engine
