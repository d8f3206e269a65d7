#pragma once

#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

/// Triangle lists (three positions per triangle, no sharing) of the procedural shapes, each filling the
/// unit box around the origin as MeshShape describes. Faces are flat: the shader finds each triangle's
/// normal itself, which gives the faceted low-poly look.
std::vector<glm::vec3> BuildShape(engine::MeshShape _Shape, int _Sides);

/// A flat square grid of _Cells × _Cells cells covering -0.5..0.5 in x and z at y = 0, for the water.
std::vector<glm::vec3> BuildGrid(int _Cells);

} // namespace platform
