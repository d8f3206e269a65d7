/*
 * Looks the manager up on each call, so no event pointer is kept here.
 */
#include "game/combat/GameEvents.h"

#include "game/core/GameManager.h"

namespace game {

engine::Event<>* FindGameFinishedEvent() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? &manager->onGameFinished : nullptr;
}

} // namespace game
