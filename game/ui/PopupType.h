#pragma once

#include <cstdint>

namespace game {

/// The kinds of informational popups.
enum class PopupType : std::int32_t {
    NEW_SHARDABLE = 0, ///< a newly unlocked unit
};

} // namespace game
