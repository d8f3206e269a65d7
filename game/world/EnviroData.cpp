#include "game/world/EnviroData.h"

namespace game {

EnviroData EnviroData::Read(const engine::JsonReader& _Reader) {
    EnviroData data;
    data.m_Name = _Reader.AssetName();
    data.m_Order = _Reader.Required<int>("m_Order");
    data.m_SunColor = _Reader.Required<glm::vec4>("m_SunColor");
    data.m_FogColor = _Reader.Required<glm::vec4>("m_FogColor");
    data.m_WaterMaterial = _Reader.Required<glm::vec4>("m_WaterMaterial");
    data.m_Chunks = _Reader.Optional<std::vector<std::string>>("m_Chunks", {});
    return data;
}

} // namespace game
