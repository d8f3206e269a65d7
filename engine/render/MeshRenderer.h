#pragma once

#include "engine/core/Component.h"
#include "engine/resources/NamedChoices.h"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

/// The procedural low-poly shapes a mesh renderer can show. Each one fills a unit box around its
/// object's origin before the renderer's size and the object's scale apply:
/// a box of side 1; a cylinder and a cone of diameter 1 and height 1 standing on y = -0.5 (the cone's
/// tip at y = +0.5); a flat plane of side 1 in the object's x-z plane facing +y.
enum class MeshShape { Box, Cylinder, Cone, Plane };

/// Shows a procedural shape in a flat colour at its object's transform, lit by the scene's sun light.
/// It holds no drawing code: the window's renderer reads it every frame; headless, nothing draws it.
class MeshRenderer : public Component {
public:
    explicit MeshRenderer(GameObject& _Owner) : Component(_Owner) {}

    MeshShape GetShape() const { return m_Shape; }
    void SetShape(MeshShape _Shape) { m_Shape = _Shape; }
    /// Linear RGBA colour; alpha below 1 draws the shape see-through.
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    /// Size of the shape in the object's local units, applied before the object's own scale.
    const glm::vec3& GetSize() const { return m_Size; }
    void SetSize(const glm::vec3& _Size) { m_Size = _Size; }
    /// Number of sides of a cylinder or a cone (at least 3); boxes and planes ignore it.
    int GetSides() const { return m_Sides; }
    void SetSides(int _Sides) { m_Sides = _Sides < 3 ? 3 : _Sides; }

    /// The shape's local-to-world matrix: the object's transform, with the size applied first.
    glm::mat4 ShapeToWorld() const;

protected:
    /// A renderer is only read: the frame steps never visit it.
    bool WantsFrameCalls() const override { return false; }

private:
    MeshShape m_Shape = MeshShape::Box;
    glm::vec4 m_Color{1.f};
    glm::vec3 m_Size{1.f};
    int m_Sides = 8;
};

/// The shapes by the names content gives them.
inline constexpr NamedChoices<MeshShape, 4> c_MeshShapes{{
    {"box", MeshShape::Box},
    {"cylinder", MeshShape::Cylinder},
    {"cone", MeshShape::Cone},
    {"plane", MeshShape::Plane},
}};

/// The shape named in content (a name of c_MeshShapes), or nothing for another name.
std::optional<MeshShape> MeshShapeFromName(std::string_view _Name);

} // namespace engine
