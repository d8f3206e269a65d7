#include "game/content/GameSceneValues.h"

#include "engine/resources/CommonRanges.h"
namespace game {

namespace {

/// The intro's coins are added to the chapter's in-level coins; a million is far more than a first fight
/// can use and leaves room for every kill's pay.
constexpr int c_MaxIntroILCBonus = 1000000;

/// More sounds starting in one frame than the mixer has channels would only cut each other off.
constexpr int c_MaxSoundsPerFrame = 32;

/// Each step stores its completion under "Tuto" + its key: an empty key, or two steps sharing one, would
/// mix their completions, and "Done" would write the saved flag "TutoDone".
void CheckTutoSaveKeys(const engine::JsonReader& _Tuto, const GameSceneValues& _Values) {
    const auto check = [&](const char* _Field, const std::string& _Key) {
        if (_Tuto.Has(_Field) && (_Key.empty() || _Key == "Done")) {
            _Tuto.Child(_Field).Fail("a step's own name, neither empty nor \"Done\"");
        }
    };
    check("m_IntroSaveKey", _Values.m_IntroSaveKey);
    check("m_UpgradeSaveKey", _Values.m_UpgradeSaveKey);
    if (_Tuto.Has("m_UpgradeSaveKey") && _Tuto.Has("m_IntroSaveKey") &&
        _Values.m_UpgradeSaveKey == _Values.m_IntroSaveKey && !_Values.m_UpgradeSaveKey.empty()) {
        _Tuto.Child("m_UpgradeSaveKey").Fail("a key other than the intro's m_IntroSaveKey");
    }
}

} // namespace

GameSceneValues GameSceneValues::Read(const engine::JsonReader& _Reader) {
    GameSceneValues values;
    const engine::JsonReader enemies = _Reader.Child("EnemyUnitManager");
    // Enemies spawn this far ahead of the raft and sail towards it.
    values.m_EnemyGenDistance =
        enemies.Required<float>("m_EnemyGenDistance", engine::ContentRange<float>{0.f, 1000.f});
    values.m_EnemyGenXRange =
        enemies.Required<float>("m_EnemyGenXRange", engine::ContentRange<float>{0.f, 1000.f});
    values.m_EnemyGenCurve = enemies.Required<engine::Curve>("m_EnemyGenCurve");
    values.m_EnemyGenNoiseRange =
        enemies.Required<float>("m_EnemyGenNoiseRange", engine::ContentRange<float>{0.f, 1000.f});
    const engine::JsonReader tuto = _Reader.Child("TutoManager");
    values.m_IntroSaveKey = tuto.Required<std::string>("m_IntroSaveKey");
    values.m_IntroFirstChoices = tuto.Required<std::vector<TutoChoiceKey>>("m_IntroFirstChoices");
    values.m_IntroSecondChoices = tuto.Required<std::vector<TutoChoiceKey>>("m_IntroSecondChoices");
    values.m_IntroILCBonus = tuto.Required<int>("m_IntroILCBonus");
    if (tuto.Has("m_IntroILCBonus") &&
        (values.m_IntroILCBonus < 0 || values.m_IntroILCBonus > c_MaxIntroILCBonus)) {
        tuto.Child("m_IntroILCBonus")
            .Fail("a number of coins from 0 to " + std::to_string(c_MaxIntroILCBonus));
    }
    // Field by field, so one bad field leaves the others read (and checked further).
    values.m_Intro = TutoStep_Intro::Settings::Read(tuto.Child("m_Intro"));
    values.m_UpgradeSaveKey = tuto.Required<std::string>("m_UpgradeSaveKey");
    CheckTutoSaveKeys(tuto, values);
    values.m_Upgrade = TutoStep_Upgrade::Settings::Read(tuto.Child("m_Upgrade"));
    const engine::JsonReader haptics = _Reader.Child("VibrationManager");
    // The least time in seconds between two vibrations of each strength.
    values.m_MinLightFrequency = haptics.Required<float>("m_MinLightFrequency", engine::ranges::c_Delay);
    values.m_MinMediumFrequency = haptics.Required<float>("m_MinMediumFrequency", engine::ranges::c_Delay);
    values.m_MinHardFrequency = haptics.Required<float>("m_MinHardFrequency", engine::ranges::c_Delay);
    const engine::JsonReader sounds = _Reader.Child("SoundManager");
    values.m_MaxSoundsPerFrame =
        sounds.Required<int>("m_MaxSoundsPerFrame", engine::ContentRange<int>{1, c_MaxSoundsPerFrame});
    const engine::JsonReader enviro = _Reader.Child("Enviro");
    values.m_WaterChunk = enviro.Required<std::string>("m_WaterChunk");
    values.m_EnviroStartZ = enviro.Required<float>("m_EnviroStartZ", engine::ranges::c_Position);
    // The stretch of stream kept laid ahead of the raft: scenery pieces are created until it is covered,
    // so it bounds how many exist at once.
    values.m_EnviroDistance =
        enviro.Required<float>("m_EnviroDistance", engine::ContentRange<float>{1.f, 2000.f});
    values.m_SunRotation = enviro.Required<glm::vec3>("m_SunRotation", engine::ranges::c_Angle);
    values.m_SunIntensity = enviro.Required<float>("m_SunIntensity", engine::ContentRange<float>{0.f, 10.f});
    const engine::JsonReader cameras = _Reader.Child("MainCamera");
    values.m_WorldCamera = cameras.Required<engine::CameraSettings>("m_WorldCamera");
    values.m_GridCamera = cameras.Required<engine::CameraSettings>("m_GridCamera");
    values.m_CameraPosOffset = cameras.Required<glm::vec3>("m_PosOffset", engine::ranges::c_Position);
    values.m_CameraRot = cameras.Required<glm::vec3>("m_Rot", engine::ranges::c_Angle);
    const engine::JsonReader currencies = _Reader.Child("CurrencyManager");
    values.m_ILCRewardIcon = currencies.Required<std::string>("m_ILCRewardIcon");
    values.m_SCRewardIcon = currencies.Required<std::string>("m_SCRewardIcon");
    // Where earned coins fly to, as fractions of the screen.
    values.m_RewardUITarget = currencies.Required<glm::vec2>("m_RewardUITarget", engine::ranges::c_Fraction);
    values.m_Raft = RaftValues::Read(_Reader.Child("Raft"));
    const engine::JsonReader grid = _Reader.Child("GridManager");
    values.m_GridPrefab = grid.Optional<std::string>("m_GridPrefab", values.m_GridPrefab);
    values.m_GridPos = grid.Required<glm::vec3>("m_GridPos", engine::ranges::c_Position);
    values.m_Grid = _Reader.Required<GridGPValues>("GridGP");
    values.m_Choice = ChoiceValues::Read(_Reader);
    return values;
}

} // namespace game
