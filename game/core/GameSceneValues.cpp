/*
 * Turns the scene's JSON record into one flat GameSceneValues. Read opens a child reader for each
 * component's section and copies its keys into fields, with range checks on the two numbers that
 * have limits here. The raft, grid and choice values are read by their own types and stored whole.
 * Apart from the grid prefab, the keys read directly here are asked for as required.
 */
#include "game/core/GameSceneValues.h"

namespace game {

namespace {

/// More sounds starting in one frame than the mixer has channels would only cut each other off.
constexpr int c_MaxSoundsPerFrame = 32;

} // namespace

GameSceneValues GameSceneValues::Read(const engine::JsonReader& _Reader) {
    GameSceneValues values;
    const engine::JsonReader enemies = _Reader.Child("EnemyUnitManager");
    values.m_EnemyGenDistance = enemies.Required<float>("m_EnemyGenDistance");
    values.m_EnemyGenXRange = enemies.Required<float>("m_EnemyGenXRange");
    values.m_EnemyGenCurve = enemies.Required<engine::Curve>("m_EnemyGenCurve");
    values.m_EnemyGenNoiseRange = enemies.Required<float>("m_EnemyGenNoiseRange");
    const engine::JsonReader tuto = _Reader.Child("TutoManager");
    values.m_IntroSaveKey = tuto.Required<std::string>("m_IntroSaveKey");
    values.m_IntroFirstChoices = tuto.Required<std::vector<TutoChoiceKey>>("m_IntroFirstChoices");
    values.m_IntroSecondChoices = tuto.Required<std::vector<TutoChoiceKey>>("m_IntroSecondChoices");
    const engine::JsonReader haptics = _Reader.Child("VibrationManager");
    values.m_MinLightFrequency = haptics.Required<float>("m_MinLightFrequency");
    values.m_MinMediumFrequency = haptics.Required<float>("m_MinMediumFrequency");
    values.m_MinHardFrequency = haptics.Required<float>("m_MinHardFrequency");
    const engine::JsonReader sounds = _Reader.Child("SoundManager");
    values.m_MaxSoundsPerFrame = sounds.Required<int>("m_MaxSoundsPerFrame");
    // Both ends are allowed: 1 and 32 pass, 0 and 33 are reported at this key. The message spells
    // the limit out, so it must change together with c_MaxSoundsPerFrame.
    if (values.m_MaxSoundsPerFrame < 1 || values.m_MaxSoundsPerFrame > c_MaxSoundsPerFrame) {
        sounds.Child("m_MaxSoundsPerFrame").Fail("a whole number from 1 to 32");
    }
    const engine::JsonReader enviro = _Reader.Child("Enviro");
    values.m_WaterChunk = enviro.Required<std::string>("m_WaterChunk");
    values.m_EnviroStartZ = enviro.Required<float>("m_EnviroStartZ");
    values.m_EnviroDistance = enviro.Required<float>("m_EnviroDistance");
    // The negated test also catches NaN, for which every comparison is false; `<= 0.f` would let
    // it through.
    if (!(values.m_EnviroDistance > 0.f)) {
        enviro.Child("m_EnviroDistance").Fail("a positive distance");
    }
    values.m_SunRotation = enviro.Required<glm::vec3>("m_SunRotation");
    values.m_SunIntensity = enviro.Required<float>("m_SunIntensity");
    const engine::JsonReader cameras = _Reader.Child("MainCamera");
    values.m_WorldCamera = cameras.Required<engine::CameraSettings>("m_WorldCamera");
    values.m_GridCamera = cameras.Required<engine::CameraSettings>("m_GridCamera");
    // These two keys are shorter than the fields they fill, so renaming a field must leave the key
    // in the file alone.
    values.m_CameraPosOffset = cameras.Required<glm::vec3>("m_PosOffset");
    values.m_CameraRot = cameras.Required<glm::vec3>("m_Rot");
    const engine::JsonReader currencies = _Reader.Child("CurrencyManager");
    values.m_ILCRewardIcon = currencies.Required<std::string>("m_ILCRewardIcon");
    values.m_SCRewardIcon = currencies.Required<std::string>("m_SCRewardIcon");
    values.m_RewardUITarget = currencies.Required<glm::vec2>("m_RewardUITarget");
    values.m_Raft = RaftValues::Read(_Reader.Child("Raft"));
    const engine::JsonReader grid = _Reader.Child("GridManager");
    // The field's own initial value is passed as the fallback, so the default stays written in one
    // place, the struct.
    values.m_GridPrefab = grid.Optional<std::string>("m_GridPrefab", values.m_GridPrefab);
    values.m_GridPos = grid.Required<glm::vec3>("m_GridPos");
    // "GridGP" is a section beside "GridManager", not inside it, hence the root reader here.
    values.m_Grid = _Reader.Required<GridGPValues>("GridGP");
    // Gets the root reader, unlike the raft, so it picks its sections from the top level itself.
    values.m_Choice = ChoiceValues::Read(_Reader);
    return values;
}

} // namespace game
