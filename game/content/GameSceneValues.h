#pragma once

#include "engine/render/CameraSettings.h"
#include "engine/resources/JsonReader.h"
#include "game/grid/ChoiceValues.h"
#include "game/grid/GridGPValues.h"
#include "game/grid/RaftValues.h"
#include "game/tutorial/TutoChoiceKey.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "game/tutorial/TutoStep_Upgrade.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// The authored values of the scene "Game" (content/scenes/Game.json), by the component that uses them.
struct GameSceneValues {
    /// Where waves spawn: distance ahead of the raft, sideways half-width, the spread over the wave's
    /// depth and its noise.
    float m_EnemyGenDistance = 40.f;
    float m_EnemyGenXRange = 6.f;
    engine::Curve m_EnemyGenCurve = engine::Curve::Linear();
    float m_EnemyGenNoiseRange = 2.f;
    /// Save key of the intro tutorial step, the in-level coins it grants when it starts (they pay its
    /// one reroll) and its texts, rules and highlight sizes.
    std::string m_IntroSaveKey = "Intro";
    int m_IntroILCBonus = 0;
    TutoStep_Intro::Settings m_Intro;
    /// The intro's first scripted board and the board after its reroll, in board order.
    std::vector<TutoChoiceKey> m_IntroFirstChoices;
    std::vector<TutoChoiceKey> m_IntroSecondChoices;
    /// Save key of the upgrade tutorial step, and its texts, highlight sizes and hands' start.
    std::string m_UpgradeSaveKey = "Upgrade";
    TutoStep_Upgrade::Settings m_Upgrade;
    /// Least seconds between two haptics of each strength.
    float m_MinLightFrequency = 0.1f;
    float m_MinMediumFrequency = 0.1f;
    float m_MinHardFrequency = 0.1f;
    /// The most sound effects that may start in one frame.
    int m_MaxSoundsPerFrame = 4;
    /// The environment's streams: the water piece, where both begin and how far around the raft they reach.
    std::string m_WaterChunk = "water";
    float m_EnviroStartZ = -60.f;
    float m_EnviroDistance = 160.f;
    /// The sun: pitch, yaw and roll in degrees, and its strength.
    glm::vec3 m_SunRotation{50.f, -35.f, 0.f};
    float m_SunIntensity = 0.8f;
    /// The world camera (above the raft) and the grid camera (over the merge grid), and where the world
    /// camera stays relative to the raft.
    engine::CameraSettings m_WorldCamera;
    engine::CameraSettings m_GridCamera;
    glm::vec3 m_CameraPosOffset{0.f, 7.5f, -9.5f};
    glm::vec3 m_CameraRot{30.f, 0.f, 0.f};
    /// The currencies' icons and where earned coins fly to.
    std::string m_ILCRewardIcon = "coin";
    std::string m_SCRewardIcon = "gem";
    glm::vec2 m_RewardUITarget{0.85f, 0.95f};
    /// The raft.
    RaftValues m_Raft;
    /// The merge grid's board template and where the grid manager creates it.
    std::string m_GridPrefab = "GridGP";
    glm::vec3 m_GridPos{0.f};
    /// The board's own values.
    GridGPValues m_Grid;
    /// The choice board and its deals.
    ChoiceValues m_Choice;

    static GameSceneValues Read(const engine::JsonReader& _Reader);
};

} // namespace game
