#include "game/ui/GameLinks.h"

#include "engine/core/EngineContext.h"
#include "engine/log/Log.h"
#include "game/scenes/GameSetup.h"

namespace game {

engine::Event<>* FindInitStartedEvent() {
    return nullptr;
}

std::string FindCurrencyIcon(GameCurrencyType _Type) {
    (void)_Type;
    return {};
}

void RequestReroll() {
    engine::LogWarning("The reroll button has no choice board to reroll");
}

void RequestGameReload() {
    engine::LoadScene(c_GameSceneName);
}

} // namespace game
