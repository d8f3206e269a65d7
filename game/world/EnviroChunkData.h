#pragma once

#include "engine/render/MeshModel.h"
#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class TemplateRegistry;
}

namespace game {

/// A piece of scenery or water, authored in the folder "EnviroChunks" and built as a template named
/// after its file.
struct EnviroChunkData {
    /// A water surface across the piece.
    struct Water {
        float m_Width = 60.f;
        float m_SwellAmplitude = 0.15f;
        float m_SwellPeriod = 4.5f;
        float m_SwellLength = 10.f;

        static Water Read(const engine::JsonReader& _Reader);
    };

    std::string m_Name;
    /// Length along z; must be positive so the stream can advance.
    float m_Distance = 0.f;
    engine::MeshModel m_Model;
    std::optional<Water> m_Water;

    static EnviroChunkData Read(const engine::JsonReader& _Reader);
};

/// Registers one template per chunk, named after the chunk.
void RegisterEnviroChunkTemplates(engine::TemplateRegistry& _Templates,
                                  const std::vector<EnviroChunkData>& _Chunks);

} // namespace game
