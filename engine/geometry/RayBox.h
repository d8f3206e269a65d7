#pragma once

#include "engine/geometry/OrientedBox.h"
#include "engine/geometry/Ray.h"

#include <optional>

namespace engine {

// Where a ray first meets a box, as the distance along the ray to the entry point. An origin inside the box
// (or on its surface) gives 0. Nothing is returned when the ray misses the box or the box lies wholly
// behind the origin. The box is closed: a ray running along a face, or touching an edge, hits it.
// Directions with zero components (rays parallel to a face) are handled without dividing by zero, and a
// mirrored box (negative half extents from a negative scale) is treated as its unmirrored self.
std::optional<float> IntersectRayOrientedBox(const Ray& ray, const OrientedBox& box);

} // namespace engine
