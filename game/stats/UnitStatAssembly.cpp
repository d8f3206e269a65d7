#include "game/stats/UnitStatAssembly.h"

#include "game/core/Constants.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SkillTreeManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

float AllDamageFactor() {
    const SkillTreeManager* skillTree = SkillTreeManager::Instance();
    return skillTree != nullptr ? skillTree->GetStatFactor(Constants::c_StatAllDamage) : 1.f;
}

/// A number that rounds to zero shows without a minus sign ("-0" reads as a fault).
void DropMinusOfZero(std::string& _Text) {
    if (!_Text.empty() && _Text.front() == '-' &&
        std::all_of(_Text.begin() + 1, _Text.end(), [](char _C) { return _C == '0' || _C == '.'; })) {
        _Text.erase(0, 1);
    }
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
            value *= AllDamageFactor() *
                     std::pow(Constants::c_AllyMergeDamageFactor, static_cast<float>(_MergeLevel));
        }
        _Unit.ApplyStatModifier(StatName(stat.m_Key), value, ModifierType::OVERRIDE);
    }
    for (const InGameStatModifier& modifier : _Data.GetInGameStatModifiers()) {
        _Unit.ApplyStatModifier(StatName(modifier.m_StatKey), modifier.m_Value, modifier.m_Type);
    }
}

std::string GameSystem::GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier,
                                             int _DigitCount, bool _DisplaySign) {
    float value = _Value;
    if (_ToPercent) {
        if (_IsMultiplier) {
            value -= 1.f;
        }
        value *= 100.f;
    }
    if (!_DisplaySign) {
        value = std::fabs(value);
    }
    std::string text = fmt::format("{:.{}f}", value, std::max(_DigitCount, 0));
    DropMinusOfZero(text);
    if (_DisplaySign && value > 0.f) {
        text.insert(text.begin(), '+');
    }
    if (_ToPercent) {
        text += "%";
    }
    return text;
}

} // namespace game
