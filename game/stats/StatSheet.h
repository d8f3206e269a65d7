#pragma once

#include "game/stats/StatName.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game {

/// The named float stats of one object, stored flat by stat id: a read is one index. A name that was
/// never written is a stat the object does not have. The stats the code knows live in the sheet itself,
/// so that a unit takes its sheets without a trip to the allocator; a stat named only by content (an id
/// past them) goes to a list beside.
class StatSheet {
public:
    /// The stored value, or nullptr when the object does not have that stat.
    const float* Find(StatName _Name) const {
        const std::uint32_t id = _Name.Id();
        if (id < c_KnownCount) {
            return (m_Known >> id & 1u) != 0 ? &m_Values[id] : nullptr;
        }
        return FindOther(id);
    }
    bool Has(StatName _Name) const { return Find(_Name) != nullptr; }
    /// Writes the value, adding the stat when absent.
    void Set(StatName _Name, float _Value) {
        const std::uint32_t id = _Name.Id();
        if (id >= c_KnownCount) {
            SetOther(id, _Value);
            return;
        }
        const KnownBits bit = KnownBits{1} << id;
        if ((m_Known & bit) == 0) {
            m_Known |= bit;
            ++m_Count;
        }
        m_Values[id] = _Value;
    }
    /// No stat was ever written.
    bool IsEmpty() const { return m_Count == 0; }
    int Count() const { return m_Count; }

    /// Calls _Visit(StatName, float) for every stat, in id order.
    template <class Visit>
    void ForEach(Visit&& _Visit) const {
        for (std::uint32_t id = 0; id < c_KnownCount; ++id) {
            if ((m_Known >> id & 1u) != 0) {
                _Visit(StatName::FromId(id), m_Values[id]);
            }
        }
        for (std::uint32_t index = 0; index < m_Others.size(); ++index) {
            if (m_Others[index].present) {
                _Visit(StatName::FromId(c_KnownCount + index), m_Others[index].value);
            }
        }
    }

private:
    using KnownBits = std::uint32_t;
    /// The known stats have the first ids.
    static constexpr std::uint32_t c_KnownCount = static_cast<std::uint32_t>(StatName::c_KnownNames.size());
    static_assert(c_KnownCount <= sizeof(KnownBits) * 8, "every known stat has a bit in the sheet");

    /// A stat named only by content.
    struct Slot {
        float value = 0.f;
        bool present = false;
    };

    const float* FindOther(std::uint32_t _Id) const;
    void SetOther(std::uint32_t _Id, float _Value);

    std::array<float, c_KnownCount> m_Values{};
    /// Bit n: the known stat of id n is present.
    KnownBits m_Known = 0;
    int m_Count = 0;
    /// By id past the known ones.
    std::vector<Slot> m_Others;
};

} // namespace game
