/*
 * Reads the fields that grid entity kinds share from JSON and checks them. ReadEntityFields
 * records each problem on the reader and mostly carries on, so one pass can report several and the
 * data may be left partly filled. The shape is checked in two stages: ReadCells turns the JSON
 * pairs into cells, and only if that recorded no new problem does FindShapeProblem judge the cells
 * as a whole.
 */
#include "game/grid/GridGPEntityData.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

bool Contains(const std::vector<glm::ivec2>& _Cells, glm::ivec2 _Cell) {
    return std::find(_Cells.begin(), _Cells.end(), _Cell) != _Cells.end();
}

/// The cells reachable from the first one through edge neighbours.
std::vector<glm::ivec2> ReachableCells(const std::vector<glm::ivec2>& _Shape) {
    static constexpr glm::ivec2 c_Sides[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    // The growing list is also the search queue. front() needs a non-empty shape, which
    // FindShapeProblem has made sure of before it calls.
    std::vector<glm::ivec2> reached = {_Shape.front()};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (const glm::ivec2 side : c_Sides) {
            const glm::ivec2 neighbour = reached[next] + side;
            // The second test keeps a cell from being queued twice; without it two neighbours
            // would add each other forever. Diagonals do not count: from {0,0}, {1,1} the search
            // reaches one cell.
            if (Contains(_Shape, neighbour) && !Contains(reached, neighbour)) {
                reached.push_back(neighbour);
            }
        }
    }
    return reached;
}

/// A cell offset from the shape's first cell: a shape never spans more than a grid's side (at most 20).
constexpr engine::ContentRange<int> c_CellOffset{-20, 20};

std::vector<glm::ivec2> ReadCells(const engine::JsonReader& _Shape) {
    std::vector<glm::ivec2> cells;
    for (std::size_t index = 0; index < _Shape.Size(); ++index) {
        const engine::JsonReader element = _Shape.Element(index);
        const std::vector<int> pair = element.As<std::vector<int>>();
        if (pair.size() != 2) {
            element.Fail("a cell offset [column, row]");
            continue;
        }
        cells.emplace_back(element.Element(0).As<int>(c_CellOffset),
                           element.Element(1).As<int>(c_CellOffset));
    }
    return cells;
}

} // namespace

std::string FindShapeProblem(const std::vector<glm::ivec2>& _Shape) {
    if (_Shape.empty()) {
        return "at least one cell";
    }
    for (std::size_t index = 0; index < _Shape.size(); ++index) {
        // Searches only the cells before this one, so the later of two equals is reported: (0,0),
        // (1,0), (0,0) names cell 2.
        if (std::find(_Shape.begin(), _Shape.begin() + static_cast<long>(index), _Shape[index]) !=
            _Shape.begin() + static_cast<long>(index)) {
            return fmt::format("cells that do not repeat (cell {} repeats [{}, {}])", index, _Shape[index].x,
                               _Shape[index].y);
        }
    }
    // Comparing sizes proves connection only because repeats were ruled out above: the search
    // lists each cell once.
    if (ReachableCells(_Shape).size() != _Shape.size()) {
        return "cells connected through their edges";
    }
    return {};
}

void GridGPEntityData::ReadEntityFields(const engine::JsonReader& _Reader) {
    m_SourceFile = _Reader.File();
    m_SourcePointer = _Reader.Pointer();
    m_Key = _Reader.Required<std::string>("m_Key");
    if (m_Key.empty()) {
        _Reader.Child("m_Key").Fail("a non-empty key");
    }
    m_EntityPrefab = _Reader.Required<std::string>("m_EntityPrefab");
    if (m_EntityPrefab.empty()) {
        _Reader.Child("m_EntityPrefab").Fail("a template name");
    }
    const engine::JsonReader shape = _Reader.Child("m_Shape");
    if (shape.Value() == nullptr || !shape.Value()->is_array()) {
        shape.Fail("a list of cell offsets [column, row]");
        return;
    }
    // The error list may already hold a problem with the key or template, so the count is compared
    // with its value here, not with 0.
    const std::size_t problemsBefore = _Reader.Errors().Count();
    m_Shape = ReadCells(shape);
    if (_Reader.Errors().Count() != problemsBefore) {
        return;
    }
    if (const std::string problem = FindShapeProblem(m_Shape); !problem.empty()) {
        shape.Fail(problem);
    }
}

} // namespace game
