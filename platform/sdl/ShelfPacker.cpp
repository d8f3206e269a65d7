/*
 * Packs rectangles into rows by first fit: a row is reused when its height matches exactly, and
 * otherwise a new row opens above the last.
 */
#include "platform/sdl/ShelfPacker.h"

namespace platform {

namespace {

/// Empty texels kept on every side of a rectangle.
constexpr int c_Gap = 1;

} // namespace

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 _Size) {
    if (_Size.x <= 0 || _Size.y <= 0) {
        return std::nullopt;
    }
    const int width = _Size.x + c_Gap;
    const int height = _Size.y + c_Gap;
    for (Shelf& shelf : m_Shelves) {
        if (shelf.height == height && shelf.usedWidth + width + c_Gap <= m_Size) {
            // In an empty 64-texel square, two 10 by 8 rectangles land at (1, 1) and (12, 1), with
            // column 11 left empty.
            const glm::ivec2 place{shelf.usedWidth + c_Gap, shelf.y + c_Gap};
            shelf.usedWidth += width;
            return place;
        }
    }
    const int top = m_Shelves.empty() ? 0 : m_Shelves.back().y + m_Shelves.back().height;
    if (top + height + c_Gap > m_Size || width + c_Gap > m_Size) {
        return std::nullopt;
    }
    m_Shelves.push_back({top, height, width});
    return glm::ivec2{c_Gap, top + c_Gap};
}

} // namespace platform
