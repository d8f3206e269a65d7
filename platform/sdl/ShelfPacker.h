#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace platform {

/// Places rectangles in a square texture of a fixed size, row by row: each row (shelf) holds rectangles
/// of one height side by side, the way rendered lines of one font size come. A gap of one pixel is kept
/// around every rectangle, so sampling one never reaches its neighbour. Nothing is taken back one by
/// one: when a rectangle no longer fits, the owner starts over with Clear().
class ShelfPacker {
public:
    explicit ShelfPacker(int _Size) : m_Size(_Size) {}

    /// The bottom-left texel of a place for a rectangle of that size, or nothing when it does not fit in
    /// what is left (or at all, or when a side is not positive).
    std::optional<glm::ivec2> Place(glm::ivec2 _Size);
    /// Forgets every place given.
    void Clear() { m_Shelves.clear(); }
    int Size() const { return m_Size; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    int m_Size;
    std::vector<Shelf> m_Shelves;
};

} // namespace platform
