#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

/// A short text that stands at its object's position in the world and always faces the screen (a merge
/// level over a grid object, a count over a unit). The window draws it over the scene, seen by every
/// camera that draws its object's layer; headless it only holds its values.
class WorldLabel : public Component {
public:
    explicit WorldLabel(GameObject& _Owner) : Component(_Owner) {}

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string _Text) { m_Text = std::move(_Text); }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    /// Height of the text as a share of the screen's height, so it reads the same at any window size.
    float GetScreenHeight() const { return m_ScreenHeight; }
    void SetScreenHeight(float _Share) { m_ScreenHeight = _Share; }

private:
    std::string m_Text;
    glm::vec4 m_Color{1.f};
    float m_ScreenHeight = 0.03f;
};

} // namespace engine
