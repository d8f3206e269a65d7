#pragma once

#include "engine/resources/JsonReader.h"

#include <string>

namespace game {

/// The authored values of the scene "Game" (content/scenes/Game.json), by the component that uses them.
struct GameSceneValues {
    /// Waves of a chapter, until enemy levels give them.
    int m_WaveCount = 3;
    /// Save key of the intro tutorial step.
    std::string m_IntroSaveKey = "Intro";

    static GameSceneValues Read(const engine::JsonReader& _Reader);
};

} // namespace game
