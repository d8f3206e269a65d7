#pragma once

#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// The look of a chapter's surroundings: sun and fog colours, the water's colour and the scenery pieces
/// laid out along the stream. Content of the folder "Enviros".
struct EnviroData {
    std::string m_Name;
    int m_Order = 0;
    glm::vec4 m_SunColor{1.f};
    glm::vec4 m_FogColor{1.f};
    /// The water's surface colour (the material of every water piece).
    glm::vec4 m_WaterMaterial{0.2f, 0.5f, 0.7f, 1.f};
    /// Templates of the scenery pieces, used in this order and then again from the start.
    std::vector<std::string> m_Chunks;

    static EnviroData Read(const engine::JsonReader& _Reader);
};

} // namespace game
