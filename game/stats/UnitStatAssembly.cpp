/*
 * Turns a stat value into card text: the number is scaled first, then rounded to text, and only
 * then given its plus sign and percent mark.
 */
#include "game/stats/UnitStatAssembly.h"

#include "game/core/Constants.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

/// A number that rounds to zero shows without a minus sign ("-0" reads as a fault).
void DropMinusOfZero(std::string& _Text) {
    // Only zeros and dots may follow the minus: "-0.00" becomes "0.00", while "-0.50" stays.
    if (!_Text.empty() && _Text.front() == '-' &&
        std::all_of(_Text.begin() + 1, _Text.end(), [](char _C) { return _C == '0' || _C == '.'; })) {
        _Text.erase(0, 1);
    }
}

} // namespace

std::string GameSystem::GetFormatedStatValue(float _Value, bool _ToPercent, bool _IsMultiplier,
                                             int _DigitCount, bool _DisplaySign) {
    float value = _Value;
    if (_ToPercent) {
        if (_IsMultiplier) {
            // A multiplier of 0.8 becomes -0.2, then -20, shown as "-20%" with sign and no digits.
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
