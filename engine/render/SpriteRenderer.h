#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace engine {

/// Shows a flat sprite in the world: a quad of the drawn size in its object's x-y plane, centred on the
/// object, facing the object's -z (towards a camera behind it). The game has no image files, so the
/// window draws the quad in the sprite's colour; the sprite name tells content and tests which picture
/// it stands for. Headless, nothing draws it.
class SpriteRenderer : public Component {
public:
    explicit SpriteRenderer(GameObject& _Owner) : Component(_Owner) {}

    const std::string& GetSprite() const { return m_Sprite; }
    void SetSprite(std::string _Sprite) { m_Sprite = std::move(_Sprite); }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    /// Width and height of the quad in the object's local units.
    const glm::vec2& GetSize() const { return m_Size; }
    void SetSize(const glm::vec2& _Size) { m_Size = _Size; }

private:
    std::string m_Sprite;
    glm::vec4 m_Color{1.f};
    glm::vec2 m_Size{1.f};
};

} // namespace engine
