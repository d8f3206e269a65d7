#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// A stretch of sea in its object's x-z plane, centred on the object, with a gentle swell: two long
/// waves crossing at an angle, rising and falling with scaled time. The window draws it as a faceted
/// surface that follows HeightAt, so whatever floats on it can bob with the same numbers.
class WaterSurface : public Component {
public:
    explicit WaterSurface(GameObject& _Owner) : Component(_Owner) {}

    /// Width (x) and length (z) of the surface in world units.
    const glm::vec2& GetSize() const { return m_Size; }
    void SetSize(const glm::vec2& _Size) { m_Size = _Size; }
    const glm::vec4& GetColor() const { return m_Color; }
    void SetColor(const glm::vec4& _Color) { m_Color = _Color; }
    /// Height of a wave crest above the calm surface, in world units.
    float GetSwellAmplitude() const { return m_SwellAmplitude; }
    void SetSwellAmplitude(float _Amplitude) { m_SwellAmplitude = _Amplitude; }
    /// Seconds for one wave to rise and fall at a point (at least a hundredth of a second).
    float GetSwellPeriod() const { return m_SwellPeriod; }
    void SetSwellPeriod(float _Seconds) { m_SwellPeriod = _Seconds < 0.01f ? 0.01f : _Seconds; }
    /// Distance between two crests, in world units (at least a tenth of a unit).
    float GetSwellLength() const { return m_SwellLength; }
    void SetSwellLength(float _Length) { m_SwellLength = _Length < 0.1f ? 0.1f : _Length; }

    /// Height of the surface above the object's plane at the local point (x, z), at scaled time _Time.
    float HeightAt(const glm::vec2& _LocalPoint, double _Time) const;

private:
    glm::vec2 m_Size{40.f, 80.f};
    glm::vec4 m_Color{0.3f, 0.6f, 0.8f, 1.f};
    float m_SwellAmplitude = 0.15f;
    float m_SwellPeriod = 4.f;
    float m_SwellLength = 9.f;
};

/// The swell's height at local point (x, z): the sum of two crossing waves whose crests add up to at
/// most the amplitude. The window's water shader computes the same sum.
float SwellHeight(const glm::vec2& _LocalPoint, double _Time, float _Amplitude, float _Period, float _Length);

} // namespace engine
