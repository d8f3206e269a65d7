#pragma once

#include "game/combat/Target.h"

namespace game {

/// A horizontal segment of half length m_Size through its position, turned by the object's yaw (tilt is
/// ignored). Aimed at the point of the segment nearest to the source in the horizontal plane, at the
/// source's height; the first and last 5 % of the segment snap to its ends.
class Target_Segment : public Target {
public:
    using Target::Target;

    /// The two end points of the segment.
    struct Segment {
        glm::vec3 from;
        glm::vec3 to;
    };

    glm::vec3 GetTarget(const glm::vec3& _FromPos) const override;
    Segment GetSegment() const;

    float GetSize() const { return m_Size; }
    void SetSize(float _HalfLength) { m_Size = _HalfLength; }

private:
    /// The object's rotation about the vertical axis, in radians.
    float Yaw() const;

    float m_Size = 0.f;
};

} // namespace game
