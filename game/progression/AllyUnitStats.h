#pragma once

#include "game/stats/IStatModifier.h"

namespace game {

class AllyUnitData;

namespace GameSystem {

/// Writes an ally kind's stats into a freshly created unit, once, before it plays: its deck index, every
/// stat sent to units at the kind's saved level (as overrides), its "Damage" multiplied by the skill
/// tree's damage factor and by 2 per merge level, then the kind's card modifiers in the order gained.
void ApplyAllyUnitStats(const AllyUnitData& _Data, IStatModifier& _Unit, int _AllyUnitIndex, int _MergeLevel);

} // namespace GameSystem

} // namespace game
