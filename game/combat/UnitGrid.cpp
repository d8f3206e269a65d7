/*
 * Files entry numbers under the cell of their position, each held number in exactly one list,
 * while m_Places remembers which one so that Remove can find it. Place moves an entry by removing
 * it and adding it again. The cell bounds only widen until the last entry leaves.
 */
#include "game/combat/UnitGrid.h"

#include <algorithm>

namespace game {

std::vector<std::size_t>& UnitGrid::ListOf(CellKey _Cell) {
    return _Cell == c_Aside ? m_Aside : m_Cells[_Cell];
}

void UnitGrid::Place(std::size_t _Entry, const glm::vec3& _Position) {
    CellKey cell = c_Aside;
    int x = 0;
    int z = 0;
    if (WithinReach(_Position)) {
        x = CellOf(_Position.x);
        z = CellOf(_Position.z);
        cell = KeyOf(x, z);
    }
    if (_Entry < m_Places.size() && m_Places[_Entry].cell == cell) {
        return;
    }
    Remove(_Entry);
    if (_Entry >= m_Places.size()) {
        m_Places.resize(_Entry + 1);
    }
    std::vector<std::size_t>& list = ListOf(cell);
    m_Places[_Entry] = Spot{cell};
    list.push_back(_Entry);
    ++m_Count;
    if (cell == c_Aside) {
        return;
    }
    // Empty bounds run from 0 to -1, so the first cell must set both ends: for x = 5, min alone
    // would leave m_MinX at 0.
    if (m_MaxX < m_MinX) {
        m_MinX = m_MaxX = x;
        m_MinZ = m_MaxZ = z;
    }
    m_MinX = std::min(m_MinX, x);
    m_MaxX = std::max(m_MaxX, x);
    m_MinZ = std::min(m_MinZ, z);
    m_MaxZ = std::max(m_MaxZ, z);
}

void UnitGrid::Remove(std::size_t _Entry) {
    if (!Contains(_Entry)) {
        return;
    }
    Spot& spot = m_Places[_Entry];
    std::vector<std::size_t>& list = ListOf(spot.cell);
    // Cells hold few entries: a search is cheaper than keeping every entry's index.
    const auto found = std::find(list.begin(), list.end(), _Entry);
    *found = list.back();
    list.pop_back();
    // Erased so that m_Cells counts occupied cells only, which the searches weigh their cost by.
    if (list.empty() && spot.cell != c_Aside) {
        m_Cells.erase(spot.cell);
    }
    spot = Spot{};
    --m_Count;
    if (m_Count == 0) {
        m_MinX = m_MinZ = 0;
        m_MaxX = m_MaxZ = -1;
    }
}

} // namespace game
