#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"

#include <glm/glm.hpp>

namespace game {

/// A decoration between two blocks that can pulse: while pulsing it swells from its resting scale to
/// its peak and back along a curve, one pulse after the other, in real time.
class GridGPBlockConnector : public engine::Component {
public:
    using engine::Component::Component;

    /// Switches the pulse, resets the resting scale and, when switching on, starts a pulse now.
    void EnablePulse(bool _Enable);
    bool IsPulsing() const { return m_IsPulsing; }

    /// Set by the template.
    void Configure(const glm::vec3& _BaseScale, float _PulseDuration, float _PulseFactor,
                   engine::Curve _PulseCurve);

protected:
    void Update() override;

private:
    glm::vec3 m_BaseScale{1.f};
    float m_PulseDuration = 1.f;
    float m_PulseFactor = 1.f;
    engine::Curve m_PulseCurve;
    bool m_IsPulsing = false;
    double m_LastTime = 0.0;
};

} // namespace game
