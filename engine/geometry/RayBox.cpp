#include "engine/geometry/RayBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The range of ray distances [entry, exit] that lie between the two faces of one axis of the box.
struct SlabSpan {
    float entry = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();

    bool IsEmpty() const { return exit < entry; }
};

// Narrows `span` to the distances where the ray (in box space) lies between -halfExtent and +halfExtent.
// A ray parallel to the faces never crosses them: it is either always between them or never.
void ClipToSlab(SlabSpan& span, float origin, float direction, float halfExtent) {
    if (direction == 0.0f) {
        if (std::abs(origin) > halfExtent) {
            span.exit = std::numeric_limits<float>::lowest();
        }
        return;
    }
    const float toNegativeFace = (-halfExtent - origin) / direction;
    const float toPositiveFace = (halfExtent - origin) / direction;
    span.entry = std::max(span.entry, std::min(toNegativeFace, toPositiveFace));
    span.exit = std::min(span.exit, std::max(toNegativeFace, toPositiveFace));
}

} // namespace

std::optional<float> IntersectRayOrientedBox(const Ray& ray, const OrientedBox& box) {
    // Work in the box's own frame, where it is an axis-aligned box around the origin.
    const glm::quat toBoxSpace = glm::inverse(glm::normalize(box.rotation));
    const glm::vec3 origin = toBoxSpace * (ray.origin - box.center);
    const glm::vec3 direction = toBoxSpace * ray.direction;
    const glm::vec3 halfExtents = glm::abs(box.halfExtents);

    SlabSpan span;
    for (int axis = 0; axis < 3 && !span.IsEmpty(); ++axis) {
        ClipToSlab(span, origin[axis], direction[axis], halfExtents[axis]);
    }
    if (span.IsEmpty() || span.exit < 0.0f) {
        return std::nullopt;
    }
    return std::max(span.entry, 0.0f);
}

} // namespace engine
