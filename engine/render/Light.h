#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// A directional sun light. It shines along its object's forward axis (local +z) from infinitely far
/// away; the window lights every mesh with the first active light of the scene, and with a soft sky
/// light when there is none. Headless it only holds its values.
class Light : public Component {
public:
    explicit Light(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec3& GetColor() const { return m_Color; }
    void SetColor(const glm::vec3& _Color) { m_Color = _Color; }
    /// How strongly it lights a surface facing it; 1 is full colour.
    float GetIntensity() const { return m_Intensity; }
    void SetIntensity(float _Intensity) { m_Intensity = _Intensity < 0.f ? 0.f : _Intensity; }

    /// The world direction the light travels in (unit length).
    glm::vec3 Direction() const;

private:
    glm::vec3 m_Color{1.f, 0.96f, 0.88f};
    float m_Intensity = 1.f;
};

} // namespace engine
