/*
 * Fills an EnviroData from one JSON asset: the name comes from the asset itself, the order and the
 * three colours are required fields, each read against a range.
 */
#include "game/world/EnviroData.h"

#include "engine/resources/CommonRanges.h"
namespace game {

EnviroData EnviroData::Read(const engine::JsonReader& _Reader) {
    EnviroData data;
    data.m_Name = _Reader.AssetName();
    data.m_Order = _Reader.Required<int>("m_Order", engine::ranges::c_Order);
    data.m_SunColor = _Reader.Required<glm::vec4>("m_SunColor", engine::ranges::c_Colour);
    data.m_FogColor = _Reader.Required<glm::vec4>("m_FogColor", engine::ranges::c_Colour);
    data.m_WaterMaterial = _Reader.Required<glm::vec4>("m_WaterMaterial", engine::ranges::c_Colour);
    // A file without this field gives an empty list.
    data.m_Chunks = _Reader.Optional<std::vector<std::string>>("m_Chunks", {});
    return data;
}

} // namespace game
