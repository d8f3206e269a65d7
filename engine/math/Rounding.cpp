#include "engine/math/Rounding.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Converts a value that already has no fraction (or is infinite or NaN) to int without overflow.
int SaturateToInt(double whole) {
    constexpr double lowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<int>::max());
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole <= lowest) {
        return std::numeric_limits<int>::min();
    }
    if (whole >= highest) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(whole);
}

} // namespace

int RoundHalfToEven(double value) {
    // Decided by hand rather than through the floating-point environment, whose rounding mode is global.
    const double below = std::floor(value);
    const double fraction = value - below; // exact for every value whose result fits in an int
    if (fraction > 0.5) {
        return SaturateToInt(below + 1.0);
    }
    if (fraction < 0.5) {
        return SaturateToInt(below);
    }
    const bool belowIsEven = std::fmod(below, 2.0) == 0.0;
    return SaturateToInt(belowIsEven ? below : below + 1.0);
}

int FloorToInt(double value) {
    return SaturateToInt(std::floor(value));
}

int TruncateToInt(double value) {
    return SaturateToInt(std::trunc(value));
}

} // namespace engine
