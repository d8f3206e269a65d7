/*
 * Maps a chapter phase to fixed text; a value outside the four enumerators leaves the switch and
 * gives "UNKNOWN".
 */
#include "game/core/GamePhase.h"

namespace game {

const char* GamePhaseName(GamePhase _Phase) {
    switch (_Phase) {
    case GamePhase::PREPARATION:
        return "PREPARATION";
    case GamePhase::GAME:
        return "GAME";
    case GamePhase::SUCCESS:
        return "SUCCESS";
    case GamePhase::FAILURE:
        return "FAILURE";
    }
    return "UNKNOWN";
}

} // namespace game
