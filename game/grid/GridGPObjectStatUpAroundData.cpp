/*
 * Reads a stat bonus kind from JSON: the shared entity fields first, then its own.
 */
#include "game/grid/GridGPObjectStatUpAroundData.h"

namespace game {

GridGPObjectStatUpAroundData GridGPObjectStatUpAroundData::Read(const engine::JsonReader& _Reader) {
    GridGPObjectStatUpAroundData data;
    data.ReadEntityFields(_Reader);
    data.m_Icon = _Reader.Required<std::string>("m_Icon");
    data.m_TempStatModifiers = _Reader.Required<std::vector<TempStatModifier>>("m_TempStatModifiers");
    // An absent field also leaves the list empty; asking Has first keeps this message for a list
    // that is present.
    if (_Reader.Has("m_TempStatModifiers") && data.m_TempStatModifiers.empty()) {
        _Reader.Child("m_TempStatModifiers").Fail("at least one stat modifier");
    }
    data.m_BlockColor = _Reader.Optional("m_BlockColor", data.m_BlockColor);
    return data;
}

} // namespace game
