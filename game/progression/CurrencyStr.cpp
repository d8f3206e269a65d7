/*
 * Turns an amount of currency into short text by dividing by 1000 until it is below 1000.
 */
#include "game/progression/CurrencyStr.h"

#include <limits>

namespace game::CurrencyStr {

std::string Format(int _Value) {
    if (_Value == std::numeric_limits<int>::max()) {
        return "Max";
    }
    if (_Value < 1000) {
        return std::to_string(_Value);
    }
    // 1234567 shrinks to 1234, then 1; the last remainder, 234, gives the decimal: "1.2M".
    int scaled = _Value;
    int beforeLast = _Value;
    size_t thousands = 0;
    do {
        beforeLast = scaled;
        scaled /= 1000;
        ++thousands;
    } while (beforeLast > 999'999);
    std::string text = std::to_string(scaled);
    const int remainder = beforeLast % 1000;
    if (remainder >= 100) {
        text += '.';
        text += std::to_string(remainder / 100);
    }
    return text + s_Letters[thousands];
}

} // namespace game::CurrencyStr
