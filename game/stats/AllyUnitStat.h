#pragma once

#include "engine/resources/JsonReader.h"

#include <cstdint>
#include <string>

namespace game {

/// One stat of an ally unit kind: its value at level 0, how it grows with the kind's level, and how the
/// unit screens show it.
struct AllyUnitStat {
    /// How the value grows with the level.
    enum class StatLevelMode : std::int32_t {
        NONE = 0,       ///< always the base value
        MULTIPLIER = 1, ///< base × growth to the power of the level
        OFFSET = 2,     ///< base + growth × level
    };

    std::string m_Key;
    bool m_IsDisplayed = false;
    /// Written into combat units; also decides whether the gain of the next level is shown.
    bool m_SendToUnit = false;
    std::string m_DisplayName;
    /// Appended to the shown value (a percent sign ...); may be empty.
    std::string m_DisplaySuffix;
    /// The value is a fraction, shown × 100.
    bool m_IsPercent = false;
    /// Decimals shown; 0 or less shows an integer (rounded half to even).
    int m_DigitCount = 0;
    std::string m_Icon;
    float m_BaseValue = 0.f;
    StatLevelMode m_LevelMode = StatLevelMode::NONE;
    float m_LevelValue = 0.f;

    /// The value at that level of the kind.
    float GetValue(int _Level) const;
    /// The value as the unit screen shows it, followed, for a stat sent to units, by the gain of the next
    /// level in green markup: "12 <color=green>(+1)</color>". No gain is shown when it is not positive.
    std::string GetDisplayStat(int _Level) const;

    static AllyUnitStat Read(const engine::JsonReader& _Reader);

private:
    /// The value shown for that level, × 100 for a percent stat.
    float GetShownValue(int _Level) const;
    /// A shown value as text, by the digit count, without suffix.
    std::string FormatShown(float _Value) const;
};

/// Reads a level mode written as its number (0 to 2) or its name; anything else is recorded.
AllyUnitStat::StatLevelMode ReadStatLevelMode(const engine::JsonReader& _Field);

} // namespace game
