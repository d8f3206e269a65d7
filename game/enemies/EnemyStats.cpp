/*
 * Scales an enemy kind's base stats to a chapter and a wave and writes them into a unit through
 * its stat modifier interface.
 */
#include "game/enemies/EnemyStats.h"

#include "engine/log/Log.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <cmath>

namespace game::GameSystem {

void ApplyEnemyUnitStats(const EnemyUnitData& _Data, IStatModifier& _Unit, int _ChapterIndex,
                         int _WaveIndex) {
    // Levels hold at most ten waves; a later wave keeps the last factor rather than reading past the table.
    const size_t lastWave = Constants::c_EnemyIntraFactors.size() - 1;
    // Clamped at both ends, so a negative wave takes the first factor.
    const size_t wave = static_cast<size_t>(std::clamp<int>(_WaveIndex, 0, static_cast<int>(lastWave)));
    const float intra = Constants::c_EnemyIntraFactors[wave];
    // Chapter 0 gives a power of 1, so it plays at base strength; chapter 2 gives 1.05 squared,
    // 1.1025.
    const float meta = std::pow(Constants::c_EnemyMetaFactor, static_cast<float>(_ChapterIndex));
    for (const EnemyUnitData::EnemyUnitStat& stat : _Data.m_Stats) {
        const bool scaled = stat.m_Key == Constants::c_StatDamage || stat.m_Key == Constants::c_StatTotalLife;
        // A base life of 100 in chapter 2 becomes 110.25 times the wave's factor.
        const float value = scaled ? meta * (intra * stat.m_Value) : stat.m_Value;
        _Unit.ApplyStatModifier(StatName(stat.m_Key), value, ModifierType::OVERRIDE);
    }
    _Unit.ApplyStatModifier(StatName(Constants::c_StatILCReward), static_cast<float>(_Data.m_ILCReward),
                            ModifierType::OVERRIDE);
}

} // namespace game::GameSystem
