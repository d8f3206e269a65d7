#pragma once

#include "game/core/SingletonMB.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// Plays short interface animations over the fight. This first form only plays floating texts (as
/// TextUIFeedback objects under the view); the interface work makes it a full view with its flying
/// currency line.
class UIFeedbacksView : public SingletonMB<UIFeedbacksView> {
public:
    using SingletonMB::SingletonMB;

    /// One floating text at an interface position, moving by the offset.
    void PlayTextFeedback(const std::string& _Text, const glm::vec4& _Color, const glm::vec3& _FromUIPos,
                          const glm::vec3& _TextOffset);
};

} // namespace game
