#pragma once

#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// The authored values of the merge grid's board (content/scenes/Game.json, "GridGP").
struct GridGPValues {
    /// Columns (x) and rows (y).
    glm::ivec2 m_Size{5, 6};
    /// Distance between neighbouring columns (x) and rows (y), world units.
    glm::vec2 m_SlotSize{1.f, 1.f};
    /// Position of the cell (0, 0) relative to the board.
    glm::vec3 m_TopLeftCorner{0.f};
    /// First and last column, and first and last row, of the raft at start (both inclusive).
    glm::ivec2 m_UnlockedXRange{1, 3};
    glm::ivec2 m_UnlockedYRange{2, 4};
    /// Template of one cell.
    std::string m_SlotPrefab = "GridGPSlot";
    /// Sprite and colour of a cell.
    std::string m_SlotSprite = "GridSlot";
    glm::vec4 m_SlotColor{1.f};

    static GridGPValues Read(const engine::JsonReader& _Reader);
};

} // namespace game
