/*
 * Turns an animation's progress into a curve share, a share into a position, and a frame's real
 * time into progress.
 */
#include "game/ui/FeedbackMotion.h"

#include "engine/core/EngineContext.h"

#include <algorithm>
#include <cmath>

namespace game {

float CurveShare(const engine::Curve& _Curve, float _Progress) {
    const float value = _Curve.Evaluate(_Progress);
    // NaN needs its own test because clamp would pass it through.
    return std::isnan(value) ? 0.f : std::clamp(value, 0.f, 1.f);
}

glm::vec3 FeedbackPosition(const glm::vec3& _Start, const glm::vec2& _Target, float _Share) {
    // From x 10 towards 30, a share of 0.25 gives 15.
    const glm::vec2 flat = glm::vec2(_Start) + (_Target - glm::vec2(_Start)) * _Share;
    return {flat.x, flat.y, _Start.z * (1.f - _Share)};
}

float RealTimeStep(float _Duration) {
    return _Duration > 0.f ? engine::CurrentContext().time.GetUnscaledDeltaTime() / _Duration : 1.f;
}

} // namespace game
