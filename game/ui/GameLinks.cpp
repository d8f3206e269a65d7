/*
 * Forwards interface requests to manager singletons looked up on each call; without the manager
 * the icon name is empty and the reroll request is dropped.
 */
#include "game/ui/GameLinks.h"

#include "game/grid/ChoiceManager.h"
#include "game/progression/CurrencyManager.h"

namespace game {

std::string CurrencyIcon(GameCurrencyType _Type) {
    const CurrencyManager* currencies = CurrencyManager::Instance();
    return currencies != nullptr ? currencies->GetCurrencyIcon(_Type) : std::string();
}

void RequestReroll() {
    if (ChoiceManager* choices = ChoiceManager::Instance()) {
        choices->OnRerollButton();
    }
}

} // namespace game
