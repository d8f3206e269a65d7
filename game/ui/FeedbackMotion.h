#pragma once

#include "engine/math/Curve.h"

#include <glm/glm.hpp>

namespace game {

/// How far along its path a feedback animation is: the authored curve at the progress, clamped to 0..1,
/// so a curve that overshoots still stops at the target.
float CurveShare(const engine::Curve& _Curve, float _Progress);

/// The point a share of the way from the start to the target in x and y; z goes from the start's z to 0.
glm::vec3 FeedbackPosition(const glm::vec3& _Start, const glm::vec2& _Target, float _Share);

/// The progress one frame of real time adds to an animation of that duration (all of it for a
/// duration of 0 or less).
float RealTimeStep(float _Duration);

} // namespace game
