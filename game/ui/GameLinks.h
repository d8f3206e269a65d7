#pragma once

#include "game/progression/GameCurrencyType.h"

#include <string>

// Where the interface meets managers that it only calls into.
namespace game {

/// The sprite of a currency's icon; empty when there is no currency manager.
std::string CurrencyIcon(GameCurrencyType _Type);

/// The reroll button was pressed: the choice manager rerolls the board when the player can pay.
void RequestReroll();

} // namespace game
