#pragma once

#include "game/combat/Target.h"

namespace game {

/// A sphere around its position: aimed at the point of the sphere that lies towards the source, heights
/// included.
class Target_Circle : public Target {
public:
    using Target::Target;

    /// A source at the centre itself aims at the centre.
    glm::vec3 GetTarget(const glm::vec3& _FromPos) const override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float _Radius) { m_Radius = _Radius; }

private:
    float m_Radius = 0.f;
};

} // namespace game
