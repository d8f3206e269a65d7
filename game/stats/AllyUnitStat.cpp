/*
 * Computes a stat's value for a level, formats it for display and reads the stat from JSON.
 * GetDisplayStat takes its numbers from GetShownValue, which scales the result of GetValue, and
 * its text from FormatShown. In Read, the key selects the range allowed for the base value and the
 * level mode selects the range for the growth value, so key and mode must be read before the
 * values that depend on them. Bad input is recorded on the reader, and a stat is returned all the
 * same.
 */
#include "game/stats/AllyUnitStat.h"

#include "engine/math/Rounding.h"
#include "game/stats/StatRange.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

float AllyUnitStat::GetValue(int _Level) const {
    switch (m_LevelMode) {
    case StatLevelMode::NONE:
        return m_BaseValue;
    case StatLevelMode::MULTIPLIER:
        // A base of 10 with a factor of 1.5 gives 10 at level 0, 15 at level 1 and 22.5 at level
        // 2.
        return m_BaseValue * std::pow(m_LevelValue, static_cast<float>(_Level));
    case StatLevelMode::OFFSET:
        // A base of 10 with an offset of 3 gives 10 at level 0 and 16 at level 2.
        return m_BaseValue + m_LevelValue * static_cast<float>(_Level);
    }
    return m_BaseValue;
}

float AllyUnitStat::GetShownValue(int _Level) const {
    const float value = GetValue(_Level);
    return m_IsPercent ? value * 100.f : value;
}

std::string AllyUnitStat::FormatShown(float _Value) const {
    // Integers have their own branch for the sake of the rounding rule: 12.5 shows as 12 and 13.5
    // as 14.
    if (m_DigitCount <= 0) {
        return std::to_string(engine::RoundHalfToEven(_Value));
    }
    // The inner braces take the precision from the second argument, so 2 digits turn 1.256 into
    // "1.26".
    return fmt::format("{:.{}f}", _Value, m_DigitCount);
}

std::string AllyUnitStat::GetDisplayStat(int _Level) const {
    const float value = GetShownValue(_Level);
    std::string text = FormatShown(value) + m_DisplaySuffix;
    if (!m_SendToUnit) {
        return text;
    }
    // The gain is the difference of two shown values, so a percent stat's gain is already scaled
    // by 100. With base 10, factor 1.5 and one digit, level 1 shows 15.0 followed by (+7.5); the
    // suffix is not repeated after the gain.
    const float gain = GetShownValue(_Level + 1) - value;
    // Written as a negation so that a NaN gain is also left out.
    if (!(gain > 0.f)) {
        return text;
    }
    return text + " <color=green>(+" + FormatShown(gain) + ")</color>";
}

AllyUnitStat::StatLevelMode ReadStatLevelMode(const engine::JsonReader& _Field) {
    using Mode = AllyUnitStat::StatLevelMode;
    const nlohmann::json* value = _Field.Value();
    if (value != nullptr && value->is_string()) {
        const std::string& name = value->get_ref<const std::string&>();
        if (name == "NONE") {
            return Mode::NONE;
        }
        if (name == "MULTIPLIER") {
            return Mode::MULTIPLIER;
        }
        if (name == "OFFSET") {
            return Mode::OFFSET;
        }
    } else if (value != nullptr && value->is_number_integer()) {
        // The range is tested on the wide integer before the cast, so a large number cannot wrap
        // round into a valid mode. A number written with a decimal point is not an integer here
        // and is refused.
        const auto number = value->get<long long>();
        if (number >= 0 && number <= 2) {
            return static_cast<Mode>(number);
        }
    }
    _Field.Fail("a level mode: 0 to 2, or NONE, MULTIPLIER or OFFSET");
    return Mode::NONE;
}

namespace {

/// Digits shown after the point: a float holds about seven.
constexpr engine::ContentRange<int> c_DigitCount{0, 7};
/// What one level multiplies a stat by: above 0 (nothing shrinks to nothing), and small enough that a
/// hundred levels stay finite.
constexpr engine::ContentRange<float> c_LevelFactor{0.001f, 2.f};
/// What one level adds to a stat, either way.
constexpr engine::ContentRange<float> c_LevelOffset{-1e5f, 1e5f};

} // namespace

AllyUnitStat AllyUnitStat::Read(const engine::JsonReader& _Reader) {
    AllyUnitStat stat;
    stat.m_Key = _Reader.Required<std::string>("m_Key");
    const std::optional<engine::ContentRange<float>> range = FindStatRange(stat.m_Key);
    // An absent key is left to the Required call above; this message is for a key that is present
    // but unknown.
    if (!range && _Reader.Has("m_Key")) {
        _Reader.Child("m_Key").Fail(DescribeKnownStatNames());
    }
    stat.m_IsDisplayed = _Reader.Optional<bool>("m_IsDisplayed", false);
    // Absent in content means true, although the member of a default-constructed stat starts as
    // false.
    stat.m_SendToUnit = _Reader.Optional<bool>("m_SendToUnit", true);
    stat.m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", stat.m_Key);
    stat.m_DisplaySuffix = _Reader.Optional<std::string>("m_DisplaySuffix", "");
    stat.m_IsPercent = _Reader.Optional<bool>("m_IsPercent", false);
    stat.m_DigitCount = _Reader.Optional<int>("m_DigitCount", 0, c_DigitCount);
    stat.m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    // With an unknown stat name there is no range to apply, but the value is still required.
    stat.m_BaseValue =
        range ? _Reader.Required<float>("m_BaseValue", *range) : _Reader.Required<float>("m_BaseValue");
    if (_Reader.Has("m_LevelMode")) {
        stat.m_LevelMode = ReadStatLevelMode(_Reader.Child("m_LevelMode"));
    }
    // A level multiplies the value by the factor or adds the offset once per level.
    stat.m_LevelValue = stat.m_LevelMode == StatLevelMode::MULTIPLIER
                            ? _Reader.Optional<float>("m_LevelValue", 0.f, c_LevelFactor)
                            : _Reader.Optional<float>("m_LevelValue", 0.f, c_LevelOffset);
    // The fallback growth of 0 is harmless for the other modes, but as a factor it would make the
    // stat 0 from level 1 on, so this mode demands the field.
    if (stat.m_LevelMode == StatLevelMode::MULTIPLIER && !_Reader.Has("m_LevelValue")) {
        _Reader.Child("m_LevelValue").Fail("a growth factor " + engine::DescribeBounds(c_LevelFactor));
    }
    return stat;
}

} // namespace game
