#include "game/stats/StatSheet.h"

namespace game {

void StatSheet::Set(StatName _Name, float _Value) {
    const std::uint32_t id = _Name.Id();
    if (id >= m_Slots.size()) {
        m_Slots.resize(id + 1);
    }
    Slot& slot = m_Slots[id];
    if (!slot.present) {
        slot.present = true;
        ++m_Count;
    }
    slot.value = _Value;
}

} // namespace game
