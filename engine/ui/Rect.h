#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle: its lower-left corner and its size. Interface rectangles in the world are
/// in screen pixels, from the bottom-left corner of the screen.
struct Rect {
    glm::vec2 min{0.f};
    glm::vec2 size{0.f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    /// Edges included, so a press on the border of a button reaches it.
    bool Contains(const glm::vec2& _Point) const {
        const glm::vec2 max = Max();
        return _Point.x >= min.x && _Point.y >= min.y && _Point.x <= max.x && _Point.y <= max.y;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
