/*
 * Records the object's path as timed points, newest at the back. Each LateUpdate adds or refreshes
 * the newest point, then removes expired ones from the front.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
/// Closer points than this add nothing to the ribbon and are not recorded.
constexpr float c_MinPointSpacing = 0.01f;
} // namespace

float TrailRenderer::LifeLeft(double _PointTime, double _Now) const {
    // A trail time of 0 would otherwise be a divisor.
    if (m_Time <= 0.f) {
        return 0.f;
    }
    const double left = 1.0 - (_Now - _PointTime) / m_Time;
    return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

void TrailRenderer::OnEnable() {
    m_Points.clear();
}

void TrailRenderer::LateUpdate() {
    const double now = CurrentContext().time.GetTime();
    const glm::vec3 position = GetTransform().GetPosition();
    // Distance is measured from the recorded point, which stays put, so slow movement adds up:
    // steps of 0.004 give a new point on the third.
    if (!m_Points.empty() && glm::distance(m_Points.back().position, position) < c_MinPointSpacing) {
        m_Points.back().time = now;
    } else {
        m_Points.push_back({position, now});
    }
    DropOldPoints(now);
}

void TrailRenderer::DropOldPoints(double _Now) {
    // Times rise towards the back, so checking the front is enough; the newest point is always
    // kept.
    while (m_Points.size() > 1 && _Now - m_Points.front().time > m_Time) {
        m_Points.pop_front();
    }
}

} // namespace engine
