#include "game/grid/Raft.h"

#include <algorithm>

namespace game {

void Raft::CreateSlot(glm::ivec2 _Coords) {
    if (!HasSlot(_Coords)) {
        m_SlotKeys.push_back(SlotKey(_Coords));
    }
}

bool Raft::HasSlot(glm::ivec2 _Coords) const {
    return std::find(m_SlotKeys.begin(), m_SlotKeys.end(), SlotKey(_Coords)) != m_SlotKeys.end();
}

} // namespace game
