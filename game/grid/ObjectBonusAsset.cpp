/*
 * Turns one JSON file into a bonus object whose concrete data type is picked by its "m_Kind" text,
 * then offers the loaded set as plain pointers. The pointers from ObjectBonusKinds are borrowed:
 * each asset owns its data through a unique_ptr, so the assets must outlive the list.
 */
#include "game/grid/ObjectBonusAsset.h"

#include "game/grid/GridGPObjectHealRaftData.h"
#include "game/grid/GridGPObjectStatUpAroundData.h"

namespace game {

ObjectBonusAsset ObjectBonusAsset::Read(const engine::JsonReader& _Reader) {
    ObjectBonusAsset asset;
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    if (kind == "HealRaft") {
        asset.m_Data = std::make_unique<GridGPObjectHealRaftData>(GridGPObjectHealRaftData::Read(_Reader));
        return asset;
    }
    // A kind of "Foo" is recorded as a failure here, then control still falls through to the stat
    // bonus below.
    if (_Reader.Has("m_Kind") && kind != "StatUpAround") {
        _Reader.Child("m_Kind").Fail("\"HealRaft\" or \"StatUpAround\"");
    }
    asset.m_Data =
        std::make_unique<GridGPObjectStatUpAroundData>(GridGPObjectStatUpAroundData::Read(_Reader));
    return asset;
}

std::vector<const GridGPObjectData*> ObjectBonusKinds(const std::vector<ObjectBonusAsset>& _Assets) {
    std::vector<const GridGPObjectData*> kinds;
    kinds.reserve(_Assets.size());
    for (const ObjectBonusAsset& asset : _Assets) {
        kinds.push_back(asset.m_Data.get());
    }
    return kinds;
}

} // namespace game
