#include "platform/sdl/MeshBuilder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

void AddQuad(std::vector<glm::vec3>& _Out, const glm::vec3& _A, const glm::vec3& _B, const glm::vec3& _C,
             const glm::vec3& _D) {
    _Out.insert(_Out.end(), {_A, _B, _C, _A, _C, _D});
}

std::vector<glm::vec3> BuildBox() {
    std::vector<glm::vec3> out;
    const float h = 0.5f;
    const std::array<glm::vec3, 8> c{
        {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}};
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

std::vector<glm::vec3> BuildGrid(int _Cells) {
    const int cells = _Cells < 1 ? 1 : _Cells;
    std::vector<glm::vec3> out;
    out.reserve(static_cast<size_t>(cells * cells * 6));
    const float step = 1.f / static_cast<float>(cells);
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const float x0 = -0.5f + step * static_cast<float>(column);
            const float z0 = -0.5f + step * static_cast<float>(row);
            AddQuad(out, {x0, 0.f, z0}, {x0, 0.f, z0 + step}, {x0 + step, 0.f, z0 + step},
                    {x0 + step, 0.f, z0});
        }
    }
    return out;
}

} // namespace platform
