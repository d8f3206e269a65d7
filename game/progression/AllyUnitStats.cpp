/*
 * Turns a kind's saved level, merge level and card modifiers into the stat values of one unit. The
 * deck index and the base stats go in first as overrides, and the card modifiers are applied on
 * top of them.
 */
#include "game/progression/AllyUnitStats.h"

#include "game/core/Constants.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SkillTreeManager.h"
#include "game/stats/StatName.h"

#include <cmath>

namespace game {

namespace {

// Without a skill tree the factor is 1, which leaves damage unchanged.
float AllDamageFactor() {
    const SkillTreeManager* skillTree = SkillTreeManager::Instance();
    return skillTree != nullptr ? skillTree->GetStatFactor(Constants::c_StatAllDamage) : 1.f;
}

} // namespace

void GameSystem::ApplyAllyUnitStats(const AllyUnitData& _Data, IStatModifier& _Unit, int _AllyUnitIndex,
                                    int _MergeLevel) {
    _Unit.ApplyStatModifier(Stats::c_AllyUnitIndex, static_cast<float>(_AllyUnitIndex),
                            ModifierType::OVERRIDE);
    const int level = _Data.GetLevel();
    for (const AllyUnitStat& stat : _Data.m_Stats) {
        if (!stat.m_SendToUnit) {
            continue;
        }
        float value = stat.GetValue(level);
        if (stat.m_Key == Constants::c_StatDamage) {
            // Merging multiplies: at 2 per level, merge level 3 gives 8 times the damage, and
            // level 0 gives 1.
            value *= AllDamageFactor() *
                     std::pow(Constants::c_AllyMergeDamageFactor, static_cast<float>(_MergeLevel));
        }
        _Unit.ApplyStatModifier(StatName(stat.m_Key), value, ModifierType::OVERRIDE);
    }
    // These come last because a later override would wipe them out.
    for (const InGameStatModifier& modifier : _Data.GetInGameStatModifiers()) {
        _Unit.ApplyStatModifier(StatName(modifier.m_StatKey), modifier.m_Value, modifier.m_Type);
    }
}

} // namespace game
