#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace game {

/// The four edge neighbours of a grid cell or a shape's block.
enum class GridSide : std::int32_t { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

/// The sides in the order every walk over the grid visits them.
inline constexpr std::array<GridSide, 4> c_GridSides = {GridSide::TOP, GridSide::BOTTOM, GridSide::LEFT,
                                                        GridSide::RIGHT};

/// The change of coordinates towards that side; rows count downwards, so the top is y − 1.
constexpr glm::ivec2 GridSideOffset(GridSide _Side) {
    switch (_Side) {
    case GridSide::TOP:
        return {0, -1};
    case GridSide::BOTTOM:
        return {0, 1};
    case GridSide::LEFT:
        return {-1, 0};
    case GridSide::RIGHT:
        return {1, 0};
    }
    return {0, 0};
}

constexpr std::size_t GridSideIndex(GridSide _Side) {
    return static_cast<std::size_t>(_Side);
}

} // namespace game
