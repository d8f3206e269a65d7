#pragma once

#include "engine/core/Component.h"
#include "engine/geometry/Projection.h"
#include "engine/geometry/Ray.h"

#include <glm/glm.hpp>

namespace engine {

/// A view into the scene from its object's position, looking along the object's forward axis, drawn
/// into its viewport rect of the screen. It projects world points to screen points and casts rays
/// through screen points. One camera can be the main camera, through which the game turns world
/// positions into interface positions.
class Camera : public Component {
public:
    explicit Camera(GameObject& _Owner) : Component(_Owner) {}

    CameraLens& Lens() { return m_Lens; }
    const CameraLens& Lens() const { return m_Lens; }

    /// Cameras are drawn in ascending depth; a later one draws over an earlier one.
    float GetDepth() const { return m_Depth; }
    void SetDepth(float _Depth) { m_Depth = _Depth; }
    const glm::vec4& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const glm::vec4& _Color) { m_BackgroundColor = _Color; }
    /// Layers this camera draws, as a bit mask.
    unsigned GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(unsigned _Mask) { m_CullingMask = _Mask; }

    CameraPose Pose() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& _World) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& _Screen) const;
    Ray ScreenPointToRay(const glm::vec2& _Screen) const;

    /// Makes this the main camera of the scene.
    void SetMain();
    /// The main camera of the loaded scene: the one made main, else the first camera; nullptr if none.
    static Camera* Main();

private:
    CameraLens m_Lens;
    float m_Depth = 0.f;
    glm::vec4 m_BackgroundColor{0.f, 0.f, 0.f, 1.f};
    unsigned m_CullingMask = ~0u;
    bool m_IsMain = false;
};

} // namespace engine
