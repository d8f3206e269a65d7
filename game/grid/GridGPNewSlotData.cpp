/*
 * Builds a new-slot kind from the shared entity fields alone.
 */
#include "game/grid/GridGPNewSlotData.h"

namespace game {

GridGPNewSlotData GridGPNewSlotData::Read(const engine::JsonReader& _Reader) {
    GridGPNewSlotData data;
    data.ReadEntityFields(_Reader);
    return data;
}

} // namespace game
