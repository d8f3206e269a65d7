/*
 * Resamples and limits plain sample buffers: SpeedUp returns a new buffer, while ClampSamples
 * changes the caller's in place.
 */
#include "engine/audio/Samples.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

std::vector<float> SpeedUp(const std::vector<float>& _Samples, float _Speed) {
    // Written as a negation so that a NaN speed also returns the samples unchanged.
    if (!(_Speed > 1.f) || _Samples.size() < 2) {
        return _Samples;
    }
    const std::size_t last = _Samples.size() - 1;
    // Five samples at speed 1.5 give floor(4 / 1.5) + 1 = 3, read at positions 0, 1.5 and 3; the
    // second is halfway between samples 1 and 2.
    const auto count = static_cast<std::size_t>(std::floor(static_cast<double>(last) / _Speed)) + 1;
    std::vector<float> faster(count);
    for (std::size_t index = 0; index < count; ++index) {
        const double at = static_cast<double>(index) * _Speed;
        const auto before = std::min(static_cast<std::size_t>(at), last);
        const std::size_t after = std::min(before + 1, last);
        const auto share = static_cast<float>(at - static_cast<double>(before));
        faster[index] = _Samples[before] + (_Samples[after] - _Samples[before]) * share;
    }
    return faster;
}

void ClampSamples(std::vector<float>& _Samples) {
    for (float& sample : _Samples) {
        sample = std::clamp(sample, -1.f, 1.f);
    }
}

} // namespace engine
