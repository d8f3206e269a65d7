#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// The closed range a number read from content must lie in. Each reader names the range of its field
/// where it reads it, so the allowed values stand next to the reason for them, and a value outside is
/// reported with the file, the field and this range.
template <class T>
struct ContentRange {
    T min;
    T max;

    bool Contains(T _Value) const { return _Value >= min && _Value <= max; }
    T Clamp(T _Value) const { return std::clamp(_Value, min, max); }
};

/// A bound as an author writes it: whole numbers without a fraction, others in their shortest form.
inline std::string FormatBound(double _Value) {
    char text[32];
    if (std::trunc(_Value) == _Value && std::abs(_Value) < 1e15) {
        std::snprintf(text, sizeof(text), "%.0f", _Value);
    } else {
        std::snprintf(text, sizeof(text), "%g", _Value);
    }
    return text;
}

template <class T>
std::string DescribeBounds(const ContentRange<T>& _Range) {
    return "from " + FormatBound(static_cast<double>(_Range.min)) + " to " +
           FormatBound(static_cast<double>(_Range.max));
}

// What a value of each readable numeric type must be, for the message of a value out of range.
inline std::string DescribeInRange(const int*, const ContentRange<int>& _Range) {
    return "an integer " + DescribeBounds(_Range);
}
inline std::string DescribeInRange(const float*, const ContentRange<float>& _Range) {
    return "a number " + DescribeBounds(_Range);
}
inline std::string DescribeInRange(const double*, const ContentRange<double>& _Range) {
    return "a number " + DescribeBounds(_Range);
}
template <glm::length_t N>
std::string DescribeInRange(const glm::vec<N, float>*, const ContentRange<float>& _Range) {
    return "an array of " + std::to_string(N) + " numbers, each " + DescribeBounds(_Range);
}

// Whether every number of a value lies in the range, and the value with every number brought into it.
template <class T>
bool IsWithin(T _Value, const ContentRange<T>& _Range) {
    return _Range.Contains(_Value);
}
template <class T>
T ClampInto(T _Value, const ContentRange<T>& _Range) {
    return _Range.Clamp(_Value);
}
template <glm::length_t N>
bool IsWithin(const glm::vec<N, float>& _Value, const ContentRange<float>& _Range) {
    for (glm::length_t index = 0; index < N; ++index) {
        if (!_Range.Contains(_Value[index])) {
            return false;
        }
    }
    return true;
}
template <glm::length_t N>
glm::vec<N, float> ClampInto(glm::vec<N, float> _Value, const ContentRange<float>& _Range) {
    for (glm::length_t index = 0; index < N; ++index) {
        _Value[index] = _Range.Clamp(_Value[index]);
    }
    return _Value;
}

} // namespace engine
