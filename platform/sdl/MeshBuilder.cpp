/*
 * Generates the corner positions of simple solids and flat grids as plain triangle lists, and
 * derives per-corner data from such lists. BuildShape picks the generator, and its plane is a grid
 * of one cell. FacetNormals and WaterCorners read a list three positions at a time and give one
 * entry per corner in the same order, so their results can be paired with the positions by index.
 */
#include "platform/sdl/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

void AddQuad(std::vector<glm::vec3>& _Out, const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C,
             const glm::vec3& _D) {
    // Splits the quad along the diagonal from A to C. Both triangles keep the turning direction of
    // A, B, C, D, so the caller's corner order decides which way the normal points.
    _Out.insert(_Out.end(), {_A, _B, _C, _A, _C, _D});
}

std::vector<glm::vec3> BuildBox() {
    std::vector<glm::vec3> out;
    const float h = 0.5f;
    const std::array<glm::vec3, 8> c{
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}};
    // The six faces share one winding: the normal FacetNormals derives for each points into the
    // box. BuildRound winds its sides and caps the same way, so a new face should follow suit.
    AddQuad(out, c[0], c[1], c[2], c[3]); // near (-z)
    AddQuad(out, c[5], c[4], c[7], c[6]); // far (+z)
    AddQuad(out, c[4], c[0], c[3], c[7]); // left
    AddQuad(out, c[1], c[5], c[6], c[2]); // right
    AddQuad(out, c[3], c[2], c[6], c[7]); // top
    AddQuad(out, c[4], c[5], c[1], c[0]); // bottom
    return out;
}

glm::vec3 RingPoint(int _Index, int _Sides, float _Y) {
    const float angle =
        2.f * std::numbers::pi_v<float> * static_cast<float>(_Index) / static_cast<float>(_Sides);
    return {0.5f * std::cos(angle), _Y, 0.5f * std::sin(angle)};
}

/// The sides and caps of a cylinder, or of a cone when _Cone (its sides meet at the top centre).
std::vector<glm::vec3> BuildRound(int _Sides, bool _Cone) {
    std::vector<glm::vec3> out;
    const glm::vec3 bottomCentre{0.f, -0.5f, 0.f};
    const glm::vec3 topCentre{0.f, 0.5f, 0.f};
    for (int side = 0; side < _Sides; ++side) {
        const glm::vec3 b0 = RingPoint(side, _Sides, -0.5f);
        // For the last side the index equals _Sides, a full turn, which brings the ring back to
        // its first point and closes it.
        const glm::vec3 b1 = RingPoint(side + 1, _Sides, -0.5f);
        out.insert(out.end(), {bottomCentre, b1, b0});
        if (_Cone) {
            out.insert(out.end(), {b0, b1, topCentre});
            continue;
        }
        const glm::vec3 t0 = RingPoint(side, _Sides, 0.5f);
        const glm::vec3 t1 = RingPoint(side + 1, _Sides, 0.5f);
        AddQuad(out, b0, b1, t1, t0);
        out.insert(out.end(), {topCentre, t0, t1});
    }
    return out;
}

} // namespace

std::vector<glm::vec3> BuildShape(engine::MeshShape _Shape, int _Sides) {
    const int sides = _Sides < 3 ? 3 : _Sides;
    switch (_Shape) {
    case engine::MeshShape::Box:
        return BuildBox();
    case engine::MeshShape::Cylinder:
        return BuildRound(sides, false);
    case engine::MeshShape::Cone:
        return BuildRound(sides, true);
    case engine::MeshShape::Plane:
        return BuildGrid(1);
    }
    return {};
}

std::vector<glm::vec3> FacetNormals(std::span<const glm::vec3> _Triangles) {
    std::vector<glm::vec3> normals;
    normals.reserve(_Triangles.size());
    // Adding 2 to the index, rather than subtracting from the size, keeps an empty list from
    // wrapping the unsigned size. One or two leftover positions get no normal.
    for (std::size_t first = 0; first + 2 < _Triangles.size(); first += 3) {
        const glm::vec3 across =
            glm::cross(_Triangles[first + 1] - _Triangles[first], _Triangles[first + 2] - _Triangles[first]);
        const float length = glm::length(across);
        // A triangle without area has a zero cross product; dividing by its length would give NaN,
        // so it gets the upward normal.
        const glm::vec3 normal = length > 0.f ? across / length : glm::vec3(0.f, 1.f, 0.f);
        normals.insert(normals.end(), {normal, normal, normal});
    }
    return normals;
}

std::vector<WaterVertex> WaterCorners(std::span<const glm::vec3> _Triangles) {
    std::vector<WaterVertex> corners;
    corners.reserve(_Triangles.size());
    for (std::size_t first = 0; first + 2 < _Triangles.size(); first += 3) {
        const glm::vec2 a(_Triangles[first].x, _Triangles[first].z);
        const glm::vec2 b(_Triangles[first + 1].x, _Triangles[first + 1].z);
        const glm::vec2 c(_Triangles[first + 2].x, _Triangles[first + 2].z);
        // Each corner comes first once, followed by the other two in cyclic order, which keeps the
        // triangle's turning direction.
        corners.insert(corners.end(), {{a, b, c}, {b, c, a}, {c, a, b}});
    }
    return corners;
}

std::vector<glm::vec3> BuildGrid(int _Cells, int _TileCells) {
    const int cells = _Cells < 1 ? 1 : _Cells;
    // A tile size below 1 or above the grid's makes the whole grid one tile, giving plain row by
    // row order.
    const int tileCells = _TileCells < 1 || _TileCells > cells ? cells : _TileCells;
    // Rounds up so a partial tile counts: 10 cells in tiles of 4 give (10 + 3) / 4 = 3 tiles a
    // side, of 4, 4 and 2 cells. The std::min bounds below cut the last one, so tiles on the far
    // edges hold fewer positions than the 96 of a full one.
    const int tiles = (cells + tileCells - 1) / tileCells;
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(cells * cells * 6));
    const float step = 1.f / static_cast<float>(cells);
    for (int tileRow = 0; tileRow < tiles; ++tileRow) {
        for (int tileColumn = 0; tileColumn < tiles; ++tileColumn) {
            for (int row = tileRow * tileCells; row < std::min(cells, (tileRow + 1) * tileCells); ++row) {
                for (int column = tileColumn * tileCells;
                     column < std::min(cells, (tileColumn + 1) * tileCells); ++column) {
                    const float x0 = -0.5f + step * static_cast<float>(column);
                    const float z0 = -0.5f + step * static_cast<float>(row);
                    // This corner order makes the normal point up, towards +y.
                    AddQuad(out, {x0, 0.f, z0}, {x0, 0.f, z0 + step}, {x0 + step, 0.f, z0 + step},
                            {x0 + step, 0.f, z0});
                }
            }
        }
    }
    return out;
}

} // namespace platform
