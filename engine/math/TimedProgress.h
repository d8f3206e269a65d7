#pragma once

#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

/// One frame of a timed animation: the progress grows by the frame's duration over the animation's.
/// An animation of no length finishes at once rather than dividing by zero.
inline float AdvanceProgress(float _Progress, float _FrameSeconds, float _Duration) {
    return _Progress + (_Duration > 0.f ? _FrameSeconds / _Duration : 1.f);
}

/// The authored curve at the progress, clamped to [0, 1]: the weight an animation blends with.
inline float ClampedWeight(const Curve& _Curve, float _Progress) {
    return std::clamp(_Curve.Evaluate(_Progress), 0.f, 1.f);
}

} // namespace engine
