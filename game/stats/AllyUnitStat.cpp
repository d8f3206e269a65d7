#include "game/stats/AllyUnitStat.h"

#include "engine/math/Rounding.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

float AllyUnitStat::GetValue(int _Level) const {
    switch (m_LevelMode) {
    case StatLevelMode::NONE:
        return m_BaseValue;
    case StatLevelMode::MULTIPLIER:
        return m_BaseValue * std::pow(m_LevelValue, static_cast<float>(_Level));
    case StatLevelMode::OFFSET:
        return m_BaseValue + m_LevelValue * static_cast<float>(_Level);
    }
    return m_BaseValue;
}

float AllyUnitStat::GetShownValue(int _Level) const {
    const float value = GetValue(_Level);
    return m_IsPercent ? value * 100.f : value;
}

std::string AllyUnitStat::FormatShown(float _Value) const {
    if (m_DigitCount <= 0) {
        return std::to_string(engine::RoundHalfToEven(_Value));
    }
    return fmt::format("{:.{}f}", _Value, m_DigitCount);
}

std::string AllyUnitStat::GetDisplayStat(int _Level) const {
    const float value = GetShownValue(_Level);
    std::string text = FormatShown(value) + m_DisplaySuffix;
    if (!m_SendToUnit) {
        return text;
    }
    const float gain = GetShownValue(_Level + 1) - value;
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
        const auto number = value->get<long long>();
        if (number >= 0 && number <= 2) {
            return static_cast<Mode>(number);
        }
    }
    _Field.Fail("a level mode: 0 to 2, or NONE, MULTIPLIER or OFFSET");
    return Mode::NONE;
}

AllyUnitStat AllyUnitStat::Read(const engine::JsonReader& _Reader) {
    AllyUnitStat stat;
    stat.m_Key = _Reader.Required<std::string>("m_Key");
    if (stat.m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a stat name");
    }
    stat.m_IsDisplayed = _Reader.Optional<bool>("m_IsDisplayed", false);
    stat.m_SendToUnit = _Reader.Optional<bool>("m_SendToUnit", true);
    stat.m_DisplayName = _Reader.Optional<std::string>("m_DisplayName", stat.m_Key);
    stat.m_DisplaySuffix = _Reader.Optional<std::string>("m_DisplaySuffix", "");
    stat.m_IsPercent = _Reader.Optional<bool>("m_IsPercent", false);
    stat.m_DigitCount = _Reader.Optional<int>("m_DigitCount", 0);
    stat.m_Icon = _Reader.Optional<std::string>("m_Icon", "");
    stat.m_BaseValue = _Reader.Required<float>("m_BaseValue");
    if (_Reader.Has("m_LevelMode")) {
        stat.m_LevelMode = ReadStatLevelMode(_Reader.Child("m_LevelMode"));
    }
    stat.m_LevelValue = _Reader.Optional<float>("m_LevelValue", 0.f);
    if (stat.m_LevelMode == StatLevelMode::MULTIPLIER && !(stat.m_LevelValue > 0.f)) {
        _Reader.Child("m_LevelValue").Fail("a growth factor greater than 0");
    }
    return stat;
}

} // namespace game
