#pragma once

#include "engine/events/Event.h"
#include "game/core/SingletonMB.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

/// The player's raft. This first form owns the event raised when the raft dies and the list of its
/// planks, one per unlocked grid cell; its body, the planks' objects and its combat unit come with the
/// raft work.
class Raft : public SingletonMB<Raft> {
public:
    using OnDead = engine::Event<>;

    using SingletonMB::SingletonMB;

    /// Raised once when the raft's combat unit dies.
    OnDead onDead;

    /// A plank's key: column × 1000 + row.
    static int SlotKey(glm::ivec2 _Coords) { return _Coords.x * 1000 + _Coords.y; }

    /// Adds the plank under the grid cell at those coordinates (once per cell).
    void CreateSlot(glm::ivec2 _Coords);
    bool HasSlot(glm::ivec2 _Coords) const;
    /// The planks' keys in the order they were made.
    const std::vector<int>& GetSlotKeys() const { return m_SlotKeys; }

private:
    std::vector<int> m_SlotKeys;
};

} // namespace game
