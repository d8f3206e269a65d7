#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// One floating text of the interface (a damage number, a hint). This first form only keeps what it
/// shows; the interface work adds its label, its float and its fade.
class TextUIFeedback : public engine::Component {
public:
    using engine::Component::Component;

    void Play(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
              const glm::vec3& _TextOffset);

    const std::string& GetText() const { return m_Text; }
    const glm::vec4& GetColor() const { return m_Color; }
    const glm::vec3& GetFromUIPos() const { return m_FromUIPos; }
    const glm::vec3& GetTextOffset() const { return m_TextOffset; }

private:
    std::string m_Text;
    glm::vec4 m_Color{1.f};
    glm::vec3 m_FromUIPos{0.f};
    glm::vec3 m_TextOffset{0.f};
};

} // namespace game
