#include "game/combat/GameEvents.h"

namespace game {

// The game manager is not part of this build yet: units simply have nothing to stop on.
engine::Event<>* FindGameFinishedEvent() {
    return nullptr;
}

} // namespace game
