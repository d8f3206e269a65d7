#include "game/ui/TextUIFeedback.h"

namespace game {

void TextUIFeedback::Play(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
                          const glm::vec3& _TextOffset) {
    m_Text = _Text;
    m_Color = _Color;
    m_FromUIPos = _FromUIPos;
    m_TextOffset = _TextOffset;
}

} // namespace game
