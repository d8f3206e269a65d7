#pragma once

#include <vector>

namespace engine {

/// Plays _Samples _Speed times as fast (higher and shorter), by linear interpolation; a speed of 1 or
/// less gives the samples unchanged.
std::vector<float> SpeedUp(const std::vector<float>& _Samples, float _Speed);

/// Clamps every sample into -1..1, so layered voices never wrap around when turned into integers.
void ClampSamples(std::vector<float>& _Samples);

} // namespace engine
