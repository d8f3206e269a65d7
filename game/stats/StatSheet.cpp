#include "game/stats/StatSheet.h"

#include <algorithm>

namespace game {

void StatSheet::Set(StatName _Name, float _Value) {
    const std::uint32_t id = _Name.Id();
    if (id >= m_Slots.size()) {
        // A sheet grows once to hold every known stat, instead of once for each higher id written.
        m_Slots.resize(std::max<std::size_t>(id + 1, StatName::c_KnownNames.size()));
    }
    Slot& slot = m_Slots[id];
    if (!slot.present) {
        slot.present = true;
        ++m_Count;
    }
    slot.value = _Value;
}

} // namespace game
