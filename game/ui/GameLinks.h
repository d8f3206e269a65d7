#pragma once

#include "engine/events/Event.h"
#include "game/progression/GameCurrencyType.h"

#include <string>

// Where the interface meets the managers of the chapter flow, the currencies and the choice board.
// Each join is one small function, so the screens do not depend on how those managers are built.
namespace game {

/// The chapter flow's init-started event, or nullptr while the scene has no game manager.
engine::Event<>* FindInitStartedEvent();

/// The sprite of a currency's icon; empty when the currency has none or there is no currency manager.
std::string FindCurrencyIcon(GameCurrencyType _Type);

/// The reroll button was pressed: the choice board rerolls its offers.
void RequestReroll();

/// The continue button of the end screen was pressed: the game scene reloads for the next chapter.
void RequestGameReload();

} // namespace game
