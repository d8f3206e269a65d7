#pragma once

#include "game/stats/StatName.h"
#include "game/stats/TempStatModifier.h"

#include <vector>

namespace game {

/// The temporary modifiers of one object: per stat, the list of modifiers in the order they were first
/// applied. Stored flat by stat id, like the sheet.
class TempStatTable {
public:
    using List = std::vector<TempStatModifier>;

    /// The stat's list, or nullptr when no modifier was ever applied to it.
    const List* Find(StatName _Name) const {
        const std::uint32_t id = _Name.Id();
        return id < m_Lists.size() ? &m_Lists[id] : nullptr;
    }
    /// The stat's list, created empty when missing.
    List& ListFor(StatName _Name);
    /// No modifier was ever applied.
    bool IsEmpty() const { return m_Lists.empty(); }

private:
    std::vector<List> m_Lists;
};

} // namespace game
