#pragma once

#include "engine/resources/JsonReader.h"
#include "game/grid/Raft.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class ContentErrors;
class Scene;
class TemplateRegistry;
} // namespace engine

namespace game {

/// The raft as authored on the scene: its settings, the grid cell (0, 0)'s reference point, and its
/// combat unit's height and effects.
struct RaftValues {
    Raft::Settings m_Settings;
    glm::vec3 m_TopLeftCorner{-2.2f, 2.75f, 0.f};
    float m_Height = 0.5f;
    std::string m_BurnFX;
    std::string m_SlowFX;
    std::string m_HealFX;

    static RaftValues Read(const engine::JsonReader& _Reader);
};

/// Checks that every template the raft names exists; run once the templates are registered.
void CheckRaftTemplates(const std::filesystem::path& _SceneFile, const RaftValues& _Values,
                        const engine::TemplateRegistry& _Templates, engine::ContentErrors& _Errors);

/// Creates the switched-off raft object with its combat unit, movement, plank and foam containers.
Raft& CreateRaft(engine::Scene& _Scene, const RaftValues& _Values);

} // namespace game
