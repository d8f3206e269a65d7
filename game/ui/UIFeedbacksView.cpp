#include "game/ui/UIFeedbacksView.h"

#include "game/ui/TextUIFeedback.h"

namespace game {

void UIFeedbacksView::PlayTextFeedback(const std::string& _Text, const glm::vec4& _Color,
                                       const glm::vec3& _FromUIPos, const glm::vec3& _TextOffset) {
    engine::GameObject& feedback = GetScene().CreateGameObject("TextUIFeedback", &GetTransform());
    feedback.GetTransform().SetPosition(_FromUIPos);
    feedback.AddComponent<TextUIFeedback>().Play(_Text, _Color, _FromUIPos, _TextOffset);
}

} // namespace game
