#pragma once

#include "game/enemies/EnemyUnitData.h"
#include "game/stats/IStatModifier.h"

namespace game::GameSystem {

/// Writes an enemy kind's stats into a unit for the chapter and wave it spawns in: "Damage" and
/// "TotalLife" grow by 1.05 per chapter and by the wave's factor, every other stat keeps its base
/// value, and "ILCReward" is always the kind's reward. Every value is an override.
void ApplyEnemyUnitStats(const EnemyUnitData& _Data, IStatModifier& _Unit, int _ChapterIndex, int _WaveIndex);

} // namespace game::GameSystem
