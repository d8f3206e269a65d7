#pragma once

#include "game/stats/IStatModifier.h"

#include <string>

namespace game {

class AllyUnitData;

namespace GameSystem {

/// Writes an ally kind's stats into a freshly created unit, once, before it plays: its deck index, every
/// stat sent to units at the kind's saved level (as overrides), its "Damage" multiplied by the skill
/// tree's damage factor and by 2 per merge level, then the kind's card modifiers in the order gained.
void ApplyAllyUnitStats(const AllyUnitData& _Data, IStatModifier& _Unit, int _AllyUnitIndex, int _MergeLevel);

/// A stat change as a card shows it. As a percentage, a multiplier shows its change (1.25 as "+25%");
/// without a sign the value is shown unsigned; with one, positive values get a "+".
std::string GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier, int _DigitCount,
                                 bool _DisplaySign);

} // namespace GameSystem

} // namespace game
