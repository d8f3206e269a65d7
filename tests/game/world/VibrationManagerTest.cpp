/*
 * Checks when requested haptics reach the output: not at all while vibration is off, at most one
 * in a frame with the heavy one first, and no closer together than the least interval. Most tests
 * store the setting, load a small scene, let the first interval pass, then make requests and step
 * frames while a callback collects the presets. A request only marks a strength as wanted, so a
 * frame has to run before anything can be recorded.
 */
#include "game/world/VibrationManager.h"
#include "game/progression/SaveManager.h"
#include "support/GameFixture.h"

#include <vector>

namespace {

/// A small scene with the save store and the haptics manager, whose played presets are recorded.
class VibrationTest : public testing_support::GameFixture {
protected:
    // The setting is stored before the load, where the manager picks it up. All three strengths
    // get the same interval.
    void Build(bool _Enabled, float _Interval = 0.1f) {
        Store().SetInt("VibrationEnabled", _Enabled ? 1 : 0);
        m_Engine.Context().scenes.Register("Haptics", [this, _Interval](engine::Scene& _Scene) {
            _Scene.CreateGameObject("SaveManager").AddComponent<game::SaveManager>();
            m_Manager = &_Scene.CreateGameObject("VibrationManager").AddComponent<game::VibrationManager>();
            m_Manager->SetMinFrequencies(_Interval, _Interval, _Interval);
        });
        m_Engine.Context().haptics.SetOutput(
            [this](engine::HapticPreset _Preset) { m_Played.push_back(_Preset); });
        m_Engine.Context().LoadSceneNow("Haptics");
    }
    /// Runs frames until past the first interval after the load, when every strength may play.
    void PassFirstInterval() { Step(8); }

    game::VibrationManager* m_Manager = nullptr;
    std::vector<engine::HapticPreset> m_Played;
};

using engine::HapticPreset;

// Sets its scene up by hand because Build would write the setting whose absence is tested here.
TEST_F(VibrationTest, FreshInstallationPlaysNothing) {
    m_Engine.Context().scenes.Register("Fresh", [this](engine::Scene& _Scene) {
        _Scene.CreateGameObject("SaveManager").AddComponent<game::SaveManager>();
        m_Manager = &_Scene.CreateGameObject("VibrationManager").AddComponent<game::VibrationManager>();
    });
    m_Engine.Context().haptics.SetOutput([this](HapticPreset _Preset) { m_Played.push_back(_Preset); });
    m_Engine.Context().LoadSceneNow("Fresh");
    Step(10);
    m_Manager->PlayHardHaptic();
    m_Manager->PlayLightHaptic();
    Step(10);
    EXPECT_TRUE(m_Played.empty());
    EXPECT_FALSE(m_Manager->IsVibrationEnabled());
}

TEST_F(VibrationTest, TwoRequestsInOneFrameMakeOneHaptic) {
    Build(true);
    PassFirstInterval();
    m_Manager->PlayLightHaptic();
    m_Manager->PlayLightHaptic();
    Step(1);
    EXPECT_EQ(m_Played, std::vector<HapticPreset>{HapticPreset::LightImpact});
}

TEST_F(VibrationTest, ALaterRequestWaitsForTheInterval) {
    Build(true);
    PassFirstInterval();
    m_Manager->PlayLightHaptic();
    Step(1);
    Step(3); // 0.05 s later
    m_Manager->PlayLightHaptic();
    Step(1);
    EXPECT_EQ(m_Played.size(), 1u);
    Step(2); // still within 0.1 s of the first
    EXPECT_EQ(m_Played.size(), 1u);
    // The request still waits six frames after the first haptic, which is 0.1 s at 60 frames a
    // second; it plays within these two, the seventh and eighth.
    Step(2);
    EXPECT_EQ(m_Played.size(), 2u);
}

TEST_F(VibrationTest, HeavyPlaysBeforeLightInOneFrame) {
    Build(true);
    PassFirstInterval();
    // Light is asked for first, so the order of play comes from the strength; the light one is
    // kept for the next frame.
    m_Manager->PlayLightHaptic();
    m_Manager->PlayHardHaptic();
    Step(1);
    EXPECT_EQ(m_Played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
    Step(1);
    EXPECT_EQ(m_Played, (std::vector<HapticPreset>{HapticPreset::HeavyImpact, HapticPreset::LightImpact}));
}

TEST_F(VibrationTest, NothingPlaysInTheFirstIntervalAfterALoad) {
    // The interval of 0.5 s is 30 frames: after 1 + 20 frames the request still waits, after 15
    // more, 36 in all, it has played.
    Build(true, 0.5f);
    Step(1);
    m_Manager->PlayHardHaptic();
    Step(20);
    EXPECT_TRUE(m_Played.empty());
    Step(15);
    EXPECT_EQ(m_Played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
}

TEST_F(VibrationTest, SwitchingOffClearsAPendingRequest) {
    Build(true, 0.5f);
    Step(1);
    // Still inside the first interval, so this request is pending when vibration is switched off;
    // the one after the switch is ignored too. Sixty frames are well past the interval.
    m_Manager->PlayMediumHaptic();
    m_Manager->EnableVibrations(false);
    m_Manager->PlayMediumHaptic();
    Step(60);
    EXPECT_TRUE(m_Played.empty());
    EXPECT_EQ(Store().GetInt("VibrationEnabled", -1), 0);
}

} // namespace
