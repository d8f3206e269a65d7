#pragma once

#include "engine/resources/JsonReader.h"
#include "game/grid/GridGPObjectData.h"

#include <memory>
#include <vector>

namespace game {

/// One file of "Grid/ObjectBonuses": a bonus object kind of any family, chosen by its "m_Kind"
/// ("HealRaft" or "StatUpAround"). The folder holds kinds of both families side by side.
struct ObjectBonusAsset {
    /// The kind's data; never empty once read (an unknown kind is recorded and reads as a stat bonus).
    std::unique_ptr<GridGPObjectData> m_Data;

    static ObjectBonusAsset Read(const engine::JsonReader& _Reader);
};

/// The kinds' data in load order, as the choice board draws from them.
std::vector<const GridGPObjectData*> ObjectBonusKinds(const std::vector<ObjectBonusAsset>& _Assets);

} // namespace game
