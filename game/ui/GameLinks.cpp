#include "game/ui/GameLinks.h"

#include "engine/log/Log.h"
#include "game/progression/CurrencyManager.h"

namespace game {

std::string CurrencyIcon(GameCurrencyType _Type) {
    const CurrencyManager* currencies = CurrencyManager::Instance();
    return currencies != nullptr ? currencies->GetCurrencyIcon(_Type) : std::string();
}

void RequestReroll() {
    engine::LogWarning("The reroll button has no choice board to reroll yet");
}

} // namespace game
