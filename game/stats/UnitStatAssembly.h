#pragma once

#include "game/stats/IStatModifier.h"

#include <string>

namespace game {

namespace GameSystem {

/// A stat change as a card shows it. As a percentage, a multiplier shows its change (1.25 as "+25%");
/// without a sign the value is shown unsigned; with one, positive values get a "+".
std::string GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier, int _DigitCount,
                                 bool _DisplaySign);

} // namespace GameSystem

} // namespace game
