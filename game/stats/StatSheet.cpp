/*
 * Reads and writes the stats whose id lies past the known ones, each at slot id minus
 * c_KnownCount.
 */
#include "game/stats/StatSheet.h"

namespace game {

const float* StatSheet::FindOther(std::uint32_t _Id) const {
    const std::uint32_t index = _Id - c_KnownCount;
    return index < m_Others.size() && m_Others[index].present ? &m_Others[index].value : nullptr;
}

void StatSheet::SetOther(std::uint32_t _Id, float _Value) {
    const std::uint32_t index = _Id - c_KnownCount;
    if (index >= m_Others.size()) {
        // Skipped ids get absent slots; growing may invalidate pointers Find returned earlier.
        m_Others.resize(index + 1);
    }
    Slot& slot = m_Others[index];
    if (!slot.present) {
        slot.present = true;
        ++m_Count;
    }
    slot.value = _Value;
}

} // namespace game
