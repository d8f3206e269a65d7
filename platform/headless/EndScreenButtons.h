#pragma once

#include <glm/glm.hpp>
#include <optional>

namespace platform {

/// Where a player would tap to leave the end of a chapter: the chest's open button, then its collect
/// button once the cards have landed, or the end screen's continue button, whichever is drawn and can be
/// pressed now. Nothing while none of them can (the chest's show is playing, a fade is running, or the
/// chapter is not over).
std::optional<glm::vec2> PressableEndScreenButton();

} // namespace platform
