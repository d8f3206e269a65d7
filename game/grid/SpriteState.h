#pragma once

#include <glm/glm.hpp>
#include <string>

namespace game {

/// What a flat sprite of the grid looks like: which sprite, its colour (alpha is its opacity), its drawn
/// size in world units and whether it is shown. Grid components keep it as plain state; the renderer
/// draws it.
struct SpriteState {
    std::string m_Sprite;
    glm::vec4 m_Color{1.f};
    glm::vec2 m_Size{1.f};
    bool m_Enabled = true;
};

} // namespace game
