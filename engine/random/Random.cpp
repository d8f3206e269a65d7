#include "engine/random/Random.h"

namespace engine {

int Random::Range(int _Min, int _Max) {
    if (_Max <= _Min) {
        return _Min;
    }
    // Rejection sampling keeps every integer of the range equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(_Max) - _Min);
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = m_Generator();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(_Min) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    constexpr std::uint32_t steps = (1u << 24) - 1u;
    const std::uint32_t draw = m_Generator() >> 8;
    return static_cast<float>(static_cast<double>(draw) / steps);
}

float Random::Range(float _Min, float _Max) {
    const float t = Value();
    if (t >= 1.f) {
        return _Max;
    }
    return _Min + (_Max - _Min) * t;
}

} // namespace engine
