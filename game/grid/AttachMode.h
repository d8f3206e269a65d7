#pragma once

#include <cstdint>

namespace game {

/// Which cells a shape may cover.
enum class AttachMode : std::int32_t {
    UNLOCKED_ONLY = 0, ///< only raft cells: placing units and bonus objects
    LOCKED_ONLY = 1,   ///< only cells outside the raft: placing a new-slot piece
    ALL = 2,           ///< any cell: the tutorial's preview of a placement
};

} // namespace game
