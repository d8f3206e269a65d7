/*
 * Swells a connector in repeated pulses by working its scale out from the time since the current
 * pulse began. EnablePulse sets that start and Update moves it on.
 */
#include "game/grid/GridGPBlockConnector.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"

#include <algorithm>

namespace game {

void GridGPBlockConnector::Configure(const glm::vec3& _BaseScale, float _PulseDuration, float _PulseFactor,
                                     engine::Curve _PulseCurve) {
    m_BaseScale = _BaseScale;
    m_PulseDuration = _PulseDuration;
    m_PulseFactor = _PulseFactor;
    m_PulseCurve = std::move(_PulseCurve);
}

void GridGPBlockConnector::EnablePulse(bool _Enable) {
    m_IsPulsing = _Enable;
    // Also done when switching off, so a pulse cut short does not leave the connector swollen.
    GetTransform().SetLocalScale(m_BaseScale);
    if (_Enable) {
        m_LastTime = engine::CurrentContext().time.GetUnscaledTime();
    }
}

void GridGPBlockConnector::Update() {
    if (!m_IsPulsing) {
        return;
    }
    const double now = engine::CurrentContext().time.GetUnscaledTime();
    // A duration of 0 counts as finished, which avoids the division and leaves the resting scale.
    const float progress =
        m_PulseDuration > 0.f ? static_cast<float>((now - m_LastTime) / m_PulseDuration) : 1.f;
    if (progress < 1.f) {
        const float weight = engine::ClampedWeight(m_PulseCurve, progress);
        // With a factor of 1.2, weight 0.5 gives 1.1 times the resting scale.
        GetTransform().SetLocalScale(m_BaseScale * (1.f + (m_PulseFactor - 1.f) * weight));
    } else {
        m_LastTime = now; // the next pulse begins
    }
}

} // namespace game
