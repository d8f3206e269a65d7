#pragma once

#include <cstdint>

namespace game {

/// The pictures of the tutorial's character, in the order of the overlay's character sprites.
enum class TutoCharacterStance : std::int32_t {
    EXPLAIN = 0,
    ACTION = 1,
    CONGRATS = 2,
};

/// How many stances there are, so content lists one picture for each.
inline constexpr int c_TutoCharacterStanceCount = 3;

} // namespace game
