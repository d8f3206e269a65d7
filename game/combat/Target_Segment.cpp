#include "game/combat/Target_Segment.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
/// Shares of the segment at each end that aim at the end itself.
constexpr float c_EndSnap = 0.05f;
/// Below this squared length the segment is a point.
constexpr float c_MinSquaredLength = 1e-12f;
} // namespace

float Target_Segment::Yaw() const {
    const glm::quat rotation = GetTransform().GetRotation();
    const glm::vec3 forward = rotation * glm::vec3(0.f, 0.f, 1.f);
    if (forward.x * forward.x + forward.z * forward.z > c_MinSquaredLength) {
        return std::atan2(forward.x, forward.z);
    }
    // Looking straight up or down: the yaw is carried by the right axis.
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    return std::atan2(-right.z, right.x);
}

Target_Segment::Segment Target_Segment::GetSegment() const {
    const glm::vec3 centre = GetTransform().GetPosition();
    const glm::quat yaw = glm::angleAxis(Yaw(), glm::vec3(0.f, 1.f, 0.f));
    return {centre + yaw * glm::vec3(-m_Size, 0.f, 0.f), centre + yaw * glm::vec3(m_Size, 0.f, 0.f)};
}

glm::vec3 Target_Segment::GetTarget(const glm::vec3& _FromPos) const {
    const Segment segment = GetSegment();
    const glm::vec2 start(segment.from.x, segment.from.z);
    const glm::vec2 end(segment.to.x, segment.to.z);
    const glm::vec2 source(_FromPos.x, _FromPos.z);
    const glm::vec2 along = end - start;
    const float squaredLength = glm::dot(along, along);
    // A segment of no length is its centre.
    const float t = squaredLength > c_MinSquaredLength
                        ? std::clamp(glm::dot(source - start, along) / squaredLength, 0.f, 1.f)
                        : 0.f;
    glm::vec2 nearest = start + along * t;
    if (t < c_EndSnap) {
        nearest = start;
    } else if (t > 1.f - c_EndSnap) {
        nearest = end;
    }
    return {nearest.x, _FromPos.y, nearest.y};
}

} // namespace game
