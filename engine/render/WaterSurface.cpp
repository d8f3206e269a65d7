/*
 * Evaluates the swell as a pure function of point, time and wave settings; the component just
 * passes in its own.
 */
#include "engine/render/WaterSurface.h"

#include <cmath>
#include <numbers>

namespace engine {

float WaterSurface::HeightAt(const glm::vec2& _LocalPoint, double _Time) const {
    return SwellHeight(_LocalPoint, _Time, m_SwellAmplitude, m_SwellPeriod, m_SwellLength);
}

float SwellHeight(const glm::vec2& _LocalPoint, double _Time, float _Amplitude, float _Period,
                  float _Length) {
    constexpr float tau = 2.f * std::numbers::pi_v<float>;
    // Keep the phase small so long sessions lose no precision in float.
    const float phase = static_cast<float>(std::fmod(_Time / _Period, 1.0)) * tau;
    const float k = tau / _Length;
    const float first = std::sin(k * (0.8f * _LocalPoint.x + 0.6f * _LocalPoint.y) - phase);
    // The factor 1.7 shortens this wave: a length of 9 gives crests about 5.3 apart.
    const float second = std::sin(k * 1.7f * (-0.5f * _LocalPoint.x + 0.87f * _LocalPoint.y) - phase + 1.3f);
    // The weights sum to 1, which keeps the height within the amplitude.
    return _Amplitude * (0.6f * first + 0.4f * second);
}

} // namespace engine
