#pragma once

#include "engine/render/MeshRenderer.h"

#include "platform/sdl/GlMesh.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace platform {

/// Triangle lists (three positions per triangle, no sharing) of the procedural shapes, each filling the
/// unit box around the origin as MeshShape describes. Faces are flat, which gives the faceted low-poly
/// look.
std::vector<glm::vec3> BuildShape(engine::MeshShape _Shape, int _Sides);

/// The unit normal of each triangle of a triangle list, once for each of its three corners (pointing
/// to the side from which its corners turn anticlockwise; the renderer lights both sides).
std::vector<glm::vec3> FacetNormals(std::span<const glm::vec3> _Triangles);

/// A triangle list in the x-z plane as water corners, each with the two other corners of its triangle
/// in turn.
std::vector<WaterVertex> WaterCorners(std::span<const glm::vec3> _Triangles);

/// A flat square grid of _Cells × _Cells cells covering -0.5..0.5 in x and z at y = 0, for the water. With
/// _TileCells, the cells come tile by tile (square tiles of that many cells a side, row by row, the last
/// ones cut short), so each tile is one run of the list that can be drawn or left out alone.
std::vector<glm::vec3> BuildGrid(int _Cells, int _TileCells = 0);

} // namespace platform
