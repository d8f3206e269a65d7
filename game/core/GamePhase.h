#pragma once

#include <cstdint>

namespace game {

/// The phase of the chapter being played.
enum class GamePhase : std::int32_t {
    PREPARATION = 0, ///< before a fight: the preparation screen
    GAME = 1,        ///< the fight
    SUCCESS = 2,     ///< the last wave was cleared; final until the scene is reloaded
    FAILURE = 3,     ///< the raft died; final until the scene is reloaded
};

/// The phase's name as written above ("GAME").
const char* GamePhaseName(GamePhase _Phase);

} // namespace game
