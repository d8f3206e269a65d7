#pragma once

#include "game/stats/StatName.h"

#include <vector>

namespace game {

/// The named float stats of one object, stored flat by stat id: a read is one index. A name that was
/// never written is a stat the object does not have.
class StatSheet {
public:
    /// The stored value, or nullptr when the object does not have that stat.
    const float* Find(StatName _Name) const {
        const std::uint32_t id = _Name.Id();
        return id < m_Slots.size() && m_Slots[id].present ? &m_Slots[id].value : nullptr;
    }
    bool Has(StatName _Name) const { return Find(_Name) != nullptr; }
    /// Writes the value, adding the stat when absent.
    void Set(StatName _Name, float _Value);
    /// No stat was ever written.
    bool IsEmpty() const { return m_Count == 0; }
    int Count() const { return m_Count; }

    /// Calls _Visit(StatName, float) for every stat, in id order.
    template <class Visit>
    void ForEach(Visit&& _Visit) const {
        for (std::uint32_t id = 0; id < m_Slots.size(); ++id) {
            if (m_Slots[id].present) {
                _Visit(StatName::FromId(id), m_Slots[id].value);
            }
        }
    }

private:
    struct Slot {
        float value = 0.f;
        bool present = false;
    };

    std::vector<Slot> m_Slots;
    int m_Count = 0;
};

} // namespace game
