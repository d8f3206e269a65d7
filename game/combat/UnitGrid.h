#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

/// A uniform grid over the horizontal plane (x and z) holding numbered entries, the combat registry's
/// slots of one team. It only narrows a search down: the caller measures each entry it is shown, so
/// the answers stay exactly those of a scan over every entry. Entries too far out for the grid (or at
/// no finite place) are kept aside and shown to every search.
class UnitGrid {
public:
    /// A power of two, so a cell is found by an exact division.
    static constexpr float c_CellSize = 4.f;

    /// Puts the entry at a place, or moves it there.
    void Place(std::size_t _Entry, const glm::vec3& _Position);
    void Remove(std::size_t _Entry);
    bool Contains(std::size_t _Entry) const {
        return _Entry < m_Places.size() && m_Places[_Entry].cell != c_Nowhere;
    }
    std::size_t Count() const { return m_Count; }

    /// Shows _Visit the entries in rings of cells around _From, nearest rings first, until
    /// _BestDistance() (the caller's nearest so far, horizontally) is shorter than anything further out
    /// can be. An entry may be shown twice.
    template <class Visit, class Best>
    void VisitNearest(const glm::vec3& _From, Visit&& _Visit, Best&& _BestDistance) const;

    /// Shows _Visit every entry whose cell meets the square of half side _Radius around _From, each once.
    template <class Visit>
    void VisitAround(const glm::vec3& _From, float _Radius, Visit&& _Visit) const;

    template <class Visit>
    void VisitAll(Visit&& _Visit) const {
        for (const std::size_t entry : m_Aside) {
            _Visit(entry);
        }
        for (const auto& [key, cell] : m_Cells) {
            for (const std::size_t entry : cell) {
                _Visit(entry);
            }
        }
    }

private:
    using CellKey = std::uint64_t;
    static constexpr CellKey c_Nowhere = ~CellKey{0};
    static constexpr CellKey c_Aside = c_Nowhere - 1;
    /// Beyond this distance from the origin on either axis an entry is kept aside.
    static constexpr float c_Reach = 16777216.f;

    struct Spot {
        CellKey cell = c_Nowhere;
    };

    static int CellOf(float _Coordinate) { return static_cast<int>(std::floor(_Coordinate / c_CellSize)); }
    static bool WithinReach(const glm::vec3& _Position) {
        return std::abs(_Position.x) < c_Reach && std::abs(_Position.z) < c_Reach;
    }
    /// Cells within reach number less than 2^23 either way, so the shifted numbers never reach the
    /// marks above.
    static constexpr std::int64_t c_KeyShift = std::int64_t{1} << 30U;
    static CellKey KeyOf(int _X, int _Z) {
        return (static_cast<CellKey>(_X + c_KeyShift) << 32U) | static_cast<CellKey>(_Z + c_KeyShift);
    }
    static int XOf(CellKey _Key) {
        return static_cast<int>(static_cast<std::int64_t>(_Key >> 32U) - c_KeyShift);
    }
    static int ZOf(CellKey _Key) {
        return static_cast<int>(static_cast<std::int64_t>(_Key & 0xffffffffU) - c_KeyShift);
    }
    std::vector<std::size_t>& ListOf(CellKey _Cell);
    /// Shows _Visit the entries of the cells that hold any, the nearest cells first, until the next cell
    /// lies farther than _BestDistance().
    template <class Visit, class Best>
    void VisitCellsByDistance(const glm::vec3& _From, Visit& _Visit, Best& _BestDistance) const;
    template <class Visit>
    void VisitCell(int _X, int _Z, Visit& _Visit) const {
        if (_X < m_MinX || _X > m_MaxX || _Z < m_MinZ || _Z > m_MaxZ) {
            return;
        }
        const auto found = m_Cells.find(KeyOf(_X, _Z));
        if (found != m_Cells.end()) {
            for (const std::size_t entry : found->second) {
                _Visit(entry);
            }
        }
    }

    std::unordered_map<CellKey, std::vector<std::size_t>> m_Cells;
    std::vector<std::size_t> m_Aside;
    /// Where each entry is, by entry number.
    std::vector<Spot> m_Places;
    std::size_t m_Count = 0;
    /// Room for the cells sorted by distance in VisitCellsByDistance, kept between searches.
    mutable std::vector<std::pair<double, const std::vector<std::size_t>*>> m_CellsByDistance;
    /// The cells that have held entries since the grid was last empty.
    int m_MinX = 0;
    int m_MaxX = -1;
    int m_MinZ = 0;
    int m_MaxZ = -1;
};

template <class Visit, class Best>
void UnitGrid::VisitNearest(const glm::vec3& _From, Visit&& _Visit, Best&& _BestDistance) const {
    if (!WithinReach(_From)) {
        VisitAll(_Visit);
        return;
    }
    for (const std::size_t entry : m_Aside) {
        _Visit(entry);
    }
    if (m_MaxX < m_MinX) {
        return;
    }
    const int x = CellOf(_From.x);
    const int z = CellOf(_From.z);
    // How far the point lies inside its own cell from the nearest side: the ring r of cells around it
    // is at least (r - 1) cells and this much away.
    const double size = c_CellSize;
    const double inX = static_cast<double>(_From.x) - x * size;
    const double inZ = static_cast<double>(_From.z) - z * size;
    const double inside = std::max(0.0, std::min({inX, size - inX, inZ, size - inZ}));
    const int lastRing = std::max({x - m_MinX, m_MaxX - x, z - m_MinZ, m_MaxZ - z});
    // Past this many cells a walk over every entry is cheaper.
    const std::size_t budget = 4 * m_Count + 16;
    std::size_t visited = 0;
    for (int ring = 0; ring <= lastRing; ++ring) {
        if (ring > 0) {
            const double reach = (ring - 1) * size + inside;
            const double best = _BestDistance();
            // Distances are measured in floats: a margin keeps a rounding from ending the search early.
            if (reach > best * (1.0 + 1e-5) + 1e-5) {
                return;
            }
        }
        if (ring == 0) {
            VisitCell(x, z, _Visit);
            continue;
        }
        visited += 8 * static_cast<std::size_t>(ring);
        if (visited > 8 * m_Cells.size() + 64) {
            // Far from every entry, most rings are empty: going through the cells that hold entries, the
            // nearest first, is cheaper (the rings seen so far are seen again, which changes no answer).
            VisitCellsByDistance(_From, _Visit, _BestDistance);
            return;
        }
        if (visited > budget) {
            VisitAll(_Visit);
            return;
        }
        for (int dx = -ring; dx <= ring; ++dx) {
            VisitCell(x + dx, z - ring, _Visit);
            VisitCell(x + dx, z + ring, _Visit);
        }
        for (int dz = -ring + 1; dz <= ring - 1; ++dz) {
            VisitCell(x - ring, z + dz, _Visit);
            VisitCell(x + ring, z + dz, _Visit);
        }
    }
}

template <class Visit, class Best>
void UnitGrid::VisitCellsByDistance(const glm::vec3& _From, Visit& _Visit, Best& _BestDistance) const {
    const double size = c_CellSize;
    auto& cells = m_CellsByDistance;
    cells.clear();
    for (const auto& [key, cell] : m_Cells) {
        // The least distance from the point to the cell's square.
        const double low[2] = {XOf(key) * size, ZOf(key) * size};
        const double point[2] = {static_cast<double>(_From.x), static_cast<double>(_From.z)};
        double squared = 0.0;
        for (int axis = 0; axis < 2; ++axis) {
            const double gap = std::max({0.0, low[axis] - point[axis], point[axis] - (low[axis] + size)});
            squared += gap * gap;
        }
        cells.emplace_back(std::sqrt(squared), &cell);
    }
    std::sort(cells.begin(), cells.end(), [](const auto& _A, const auto& _B) { return _A.first < _B.first; });
    for (const auto& [reach, cell] : cells) {
        const double best = _BestDistance();
        if (reach > best * (1.0 + 1e-5) + 1e-5) {
            return;
        }
        for (const std::size_t entry : *cell) {
            _Visit(entry);
        }
    }
}

template <class Visit>
void UnitGrid::VisitAround(const glm::vec3& _From, float _Radius, Visit&& _Visit) const {
    const bool bounded = WithinReach(_From) && _Radius < c_Reach;
    if (!bounded) {
        VisitAll(_Visit);
        return;
    }
    for (const std::size_t entry : m_Aside) {
        _Visit(entry);
    }
    const int fromX = std::max(CellOf(_From.x - _Radius), m_MinX);
    const int toX = std::min(CellOf(_From.x + _Radius), m_MaxX);
    const int fromZ = std::max(CellOf(_From.z - _Radius), m_MinZ);
    const int toZ = std::min(CellOf(_From.z + _Radius), m_MaxZ);
    if (fromX > toX || fromZ > toZ) {
        return;
    }
    const auto cells = static_cast<std::size_t>(toX - fromX + 1) * static_cast<std::size_t>(toZ - fromZ + 1);
    if (cells > m_Cells.size()) {
        for (const auto& [key, cell] : m_Cells) {
            const int cellX = XOf(key);
            const int cellZ = ZOf(key);
            if (cellX >= fromX && cellX <= toX && cellZ >= fromZ && cellZ <= toZ) {
                for (const std::size_t entry : cell) {
                    _Visit(entry);
                }
            }
        }
        return;
    }
    for (int cellX = fromX; cellX <= toX; ++cellX) {
        for (int cellZ = fromZ; cellZ <= toZ; ++cellZ) {
            VisitCell(cellX, cellZ, _Visit);
        }
    }
}

} // namespace game
