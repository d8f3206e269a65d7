/*
 * Builds a plain grid object kind from the shared entity fields alone.
 */
#include "game/grid/GridGPObjectData.h"

namespace game {

GridGPObjectData GridGPObjectData::Read(const engine::JsonReader& _Reader) {
    GridGPObjectData data;
    data.ReadEntityFields(_Reader);
    return data;
}

} // namespace game
