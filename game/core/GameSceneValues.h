#pragma once

#include "engine/resources/JsonReader.h"
#include "game/grid/GridGPValues.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

/// The authored values of the scene "Game" (content/scenes/Game.json), by the component that uses them.
struct GameSceneValues {
    /// Waves of a chapter, until enemy levels give them.
    int m_WaveCount = 3;
    /// Save key of the intro tutorial step.
    std::string m_IntroSaveKey = "Intro";
    /// The merge grid's board template and where the grid manager creates it.
    std::string m_GridPrefab = "GridGP";
    glm::vec3 m_GridPos{0.f};
    /// The board's own values.
    GridGPValues m_Grid;

    static GameSceneValues Read(const engine::JsonReader& _Reader);
};

} // namespace game
