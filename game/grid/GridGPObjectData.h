#pragma once

#include "game/grid/GridGPEntityData.h"

namespace game {

/// A grid object: it stays on the grid, can be picked up again and merges with objects of its key and
/// level. An ally unit kind carries one; bonus objects derive from it.
class GridGPObjectData : public GridGPEntityData {
public:
    static GridGPObjectData Read(const engine::JsonReader& _Reader);
};

} // namespace game
