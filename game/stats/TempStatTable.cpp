/*
 * Grows the per-stat lists on demand; growing may invalidate references ListFor returned earlier.
 */
#include "game/stats/TempStatTable.h"

namespace game {

TempStatTable::List& TempStatTable::ListFor(StatName _Name) {
    const std::uint32_t id = _Name.Id();
    if (id >= m_Lists.size()) {
        m_Lists.resize(id + 1);
    }
    return m_Lists[id];
}

} // namespace game
