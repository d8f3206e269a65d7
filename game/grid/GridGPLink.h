#pragma once

#include "engine/core/Component.h"
#include "engine/math/Curve.h"
#include "game/grid/SpriteState.h"

#include <glm/glm.hpp>

namespace game {

/// A line drawn between two points, with a dot at each end, that fades out along a curve and then
/// destroys itself.
class GridGPLink : public engine::Component {
public:
    using engine::Component::Component;

    /// Colours the line and its dots, and stretches and turns the link so that it joins the two points.
    void Init(const glm::vec4& _Color, const glm::vec3& _FromPos, const glm::vec3& _ToPos);
    /// Fades the link out over its duration (scaled time), then destroys it.
    void Play();

    /// Set by the template.
    void Configure(float _Duration, engine::Curve _AlphaCurve);

    const SpriteState& GetFromDot() const { return m_FromDot; }
    const SpriteState& GetToDot() const { return m_ToDot; }
    const SpriteState& GetLine() const { return m_Renderer; }
    /// Local positions of the two dots along the link.
    const glm::vec3& GetFromDotPosition() const { return m_FromDotPosition; }
    const glm::vec3& GetToDotPosition() const { return m_ToDotPosition; }

private:
    engine::Sequence FadeSequence();
    void SetAlpha(float _Alpha);

    SpriteState m_FromDot;
    SpriteState m_ToDot;
    SpriteState m_Renderer;
    glm::vec3 m_FromDotPosition{0.f};
    glm::vec3 m_ToDotPosition{0.f};
    float m_Duration = 1.f;
    engine::Curve m_AlphaCurve;
};

} // namespace game
