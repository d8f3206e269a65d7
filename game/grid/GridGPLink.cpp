/*
 * Lays a line between two points and fades it out. Init keeps the line and its dots on the local x
 * axis, centred on the origin, and lets the transform carry them into place. Play then starts a
 * sequence that changes only the alpha, using the duration and curve from Configure.
 */
#include "game/grid/GridGPLink.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/TimedProgress.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {

void GridGPLink::Configure(float _Duration, engine::Curve _AlphaCurve) {
    m_Duration = _Duration;
    m_AlphaCurve = std::move(_AlphaCurve);
}

void GridGPLink::Init(const glm::vec4& _Color, const glm::vec3& _FromPos, const glm::vec3& _ToPos) {
    m_Renderer.m_Color = _Color;
    m_FromDot.m_Color = _Color;
    m_ToDot.m_Color = _Color;
    const glm::vec3 delta = _ToPos - _FromPos;
    // From (0,0,0) to (3,4,0) the length is 5, the dots sit at x -2.5 and 2.5, the centre is
    // (1.5,2,0) and the angle about 53 degrees.
    const float length = glm::length(delta);
    m_FromDotPosition = {-length / 2.f, 0.f, 0.f};
    m_ToDotPosition = {length / 2.f, 0.f, 0.f};
    GetTransform().SetLocalPosition((_FromPos + _ToPos) / 2.f);
    // The signed angle from the x axis to the link, positive towards +y.
    const float angle = std::atan2(delta.y, delta.x);
    GetTransform().SetRotation(glm::angleAxis(angle, glm::vec3(0.f, 0.f, 1.f)));
    m_Renderer.m_Size.x = length;
}

void GridGPLink::Play() {
    StartSequence(FadeSequence());
}

void GridGPLink::SetAlpha(float _Alpha) {
    m_Renderer.m_Color.w = _Alpha;
    m_FromDot.m_Color.w = _Alpha;
    m_ToDot.m_Color.w = _Alpha;
}

engine::Sequence GridGPLink::FadeSequence() {
    float progress = 0.f;
    while (progress < 1.f) {
        progress =
            engine::AdvanceProgress(progress, engine::CurrentContext().time.GetDeltaTime(), m_Duration);
        // Replaces the alpha given to Init instead of scaling it.
        SetAlpha(engine::ClampedWeight(m_AlphaCurve, progress));
        co_await engine::NextFrame{};
    }
    GetScene().Destroy(GetGameObject());
}

} // namespace game
