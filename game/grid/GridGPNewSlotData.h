#pragma once

#include "game/grid/GridGPEntityData.h"

namespace game {

/// A new-slot piece: dropped on locked cells, it turns them into raft. Content of "Grid/NewSlots".
class GridGPNewSlotData : public GridGPEntityData {
public:
    static GridGPNewSlotData Read(const engine::JsonReader& _Reader);
};

} // namespace game
