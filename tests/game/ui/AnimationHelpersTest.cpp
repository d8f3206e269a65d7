/*
 * These tests put small animation helpers on objects in an otherwise empty scene, step a counted
 * number of frames and read the transform, colour or sprite back. A frame lasts 1/60 s, so frame
 * counts stand for seconds throughout. Setting the time scale to zero separates the helpers that
 * follow game time from those that follow real time. Helpers that might be destroyed are held
 * through a Ref, which turns false instead of dangling. The engine belongs to the fixture, so a
 * stopped clock in one test cannot reach the next.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CanvasGroupTint.h"
#include "game/ui/PulseAnimUI.h"
#include "game/ui/Rotate.h"
#include "game/ui/SelfDestroy.h"
#include "game/ui/SpriteAnim.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// A bare scene stepped at the fixed step of 1/60 s.
class HelperScene : public ::testing::Test {
protected:
    HelperScene() {
        // The empty builder leaves the scene holding only what a test creates, and the name has to
        // be registered before it can be loaded.
        m_Engine.Context().scenes.Register("Bare", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Bare");
    }
    engine::Scene& Scene() { return *m_Engine.GetScene(); }
    engine::GameObject& Create(const char* _Name, engine::Transform* _Parent = nullptr) {
        engine::GameObject& object = Scene().CreateGameObject(_Name, _Parent);
        engine::EnsureRectTransform(object);
        return object;
    }
    void Frames(int _Count) { m_Engine.StepFrames(_Count); }

    engine::Engine m_Engine;
};

TEST_F(HelperScene, AOneShotPulseGrowsAndEndsAtScaleExactlyOne) {
    engine::GameObject& badge = Create("Badge");
    engine::Ref<PulseAnimUI> pulse(badge.AddComponent<PulseAnimUI>());
    // The peak scale is 1.2 and one pulse lasts 0.5 s, so the 15 frames stepped below (0.25 s)
    // reach the middle of the bell.
    pulse->SetUp(PulseAnimUI::Settings{false, false, false, 1.2f, 0.5f, engine::Curve::Bell()});
    pulse->Play();
    Frames(15); // a quarter of a second: the bell is at its peak
    EXPECT_NEAR(badge.GetTransform().GetLocalScale().x, 1.2f, 1e-3f);
    EXPECT_TRUE(pulse->IsPlaying());
    // 15 + 30 frames make 0.75 s, well past the 0.5 s pulse.
    Frames(30);
    ASSERT_TRUE(pulse);
    EXPECT_FALSE(pulse->IsPlaying());
    // The comparison is exact, so the end of the pulse must leave 1 itself and not a curve sample
    // close to it.
    EXPECT_EQ(badge.GetTransform().GetLocalScale(), glm::vec3(1.f));
}

TEST_F(HelperScene, ALoopingPulseRunsOnRealTimeAndStopPutsTheScaleBack) {
    engine::GameObject& badge = Create("Badge");
    engine::Ref<PulseAnimUI> pulse(badge.AddComponent<PulseAnimUI>());
    // The second flag is what makes this pulse loop; the one-shot test leaves it false.
    pulse->SetUp(PulseAnimUI::Settings{false, true, false, 1.5f, 0.5f, engine::Curve::Bell()});
    m_Engine.Context().time.SetTimeScale(0.f);
    pulse->Play();
    // 45 frames are 0.75 s, or 1.5 pulses of 0.5 s, which lands on the second bell's peak.
    Frames(45); // a pulse and a half: paused game time does not hold it
    EXPECT_NEAR(badge.GetTransform().GetLocalScale().x, 1.5f, 1e-3f);
    EXPECT_TRUE(pulse->IsPlaying());
    pulse->Stop();
    Frames(5);
    EXPECT_EQ(badge.GetTransform().GetLocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(pulse->IsPlaying());
}

TEST_F(HelperScene, PerFramePulsesBeatInStepWithTheClock) {
    engine::GameObject& first = Create("First");
    first.AddComponent<PulseAnimUI>().SetUp(
        PulseAnimUI::Settings{true, true, true, 1.2f, 1.f, engine::Curve::Linear()});
    first.GetComponent<PulseAnimUI>()->Play();
    // The head start puts the two pulses at different ages: 20 frames for the first and 3 for the
    // second when they are compared. Equal scales therefore need a phase taken from the shared
    // clock, not from the moment of Play.
    Frames(17);
    engine::GameObject& second = Create("Second");
    second.AddComponent<PulseAnimUI>().SetUp(
        PulseAnimUI::Settings{true, true, true, 1.2f, 1.f, engine::Curve::Linear()});
    second.GetComponent<PulseAnimUI>()->Play();
    Frames(3);
    EXPECT_FLOAT_EQ(first.GetTransform().GetLocalScale().x, second.GetTransform().GetLocalScale().x);
    // Rules out the two being equal merely because both rest at scale 1.
    EXPECT_GT(first.GetTransform().GetLocalScale().x, 1.f);
}

TEST_F(HelperScene, ATintMultipliesTheCollectedColoursAndNeverAccumulates) {
    engine::GameObject& entry = Create("Entry");
    engine::Image& back = entry.AddComponent<engine::Image>();
    back.SetColor({0.8f, 0.6f, 0.4f, 1.f});
    engine::GameObject& hidden = Create("Hidden", &entry.GetTransform());
    hidden.SetActive(false);
    engine::Image& icon = hidden.AddComponent<engine::Image>();
    engine::GameObject& name = Create("Name", &entry.GetTransform());
    engine::TextLabel& label = name.AddComponent<engine::TextLabel>();
    label.SetColor({1.f, 1.f, 0.f, 1.f});

    // The tint is added once the images and the label are in place with their own colours, which
    // it multiplies from then on.
    engine::Ref<CanvasGroupTint> tint(entry.AddComponent<CanvasGroupTint>());
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.f};
    tint->SetTint(grey);
    const glm::vec4 once = back.GetColor();
    // The same tint again must start from the authored colour: 0.8 * 0.5 gives 0.4 both times,
    // where multiplying the current colour would give 0.2.
    tint->SetTint(grey);
    EXPECT_EQ(back.GetColor(), once);
    EXPECT_EQ(once, glm::vec4(0.4f, 0.3f, 0.2f, 1.f));
    EXPECT_EQ(icon.GetColor(), grey); // inactive images are tinted too
    EXPECT_EQ(label.GetColor(), glm::vec4(0.5f, 0.5f, 0.f, 1.f));
    ASSERT_EQ(tint->GetUIElements().size(), 3u);

    // White brings the authored colours back, which works only because they are kept apart from
    // the tinted ones.
    tint->SetTint(glm::vec4(1.f));
    EXPECT_EQ(back.GetColor(), glm::vec4(0.8f, 0.6f, 0.4f, 1.f));
}

TEST_F(HelperScene, ASpriteAnimAdvancesOneFrameAtATimeAndRestartsWhenReenabled) {
    engine::GameObject& flag = Scene().CreateGameObject("Flag");
    engine::SpriteRenderer& renderer = flag.AddComponent<engine::SpriteRenderer>();
    engine::Ref<SpriteAnim> anim(flag.AddComponent<SpriteAnim>());
    // Just over two frames of 1/60 s per sprite: a sprite changes every third frame.
    anim->SetUp(&renderer, 2.5f / 60.f, {"a", "b", "c"});
    // Records a sprite only when it differs from the last one. With a change every third frame,
    // ten frames hold three changes, enough to see "c" wrap round to "a".
    std::vector<std::string> shown;
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        if (shown.empty() || shown.back() != renderer.GetSprite()) {
            shown.push_back(renderer.GetSprite());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
    flag.SetActive(false);
    flag.SetActive(true);
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->GetFrameIndex(), 0);
    EXPECT_EQ(renderer.GetSprite(), "a");
}

TEST_F(HelperScene, SelfDestroyWaitsForMoreThanItsDelayOfGameTime) {
    engine::GameObject& spark = Scene().CreateGameObject("Spark");
    engine::Ref<SelfDestroy> destroy(spark.AddComponent<SelfDestroy>());
    EXPECT_FLOAT_EQ(destroy->GetDelay(), 1.f);
    m_Engine.Context().time.SetTimeScale(0.f);
    // Two seconds of real time pass, twice the delay, while game time stands still.
    Frames(120);
    EXPECT_TRUE(destroy) << "a paused game holds it";
    m_Engine.Context().time.SetTimeScale(1.f);
    // 59 frames are about 0.983 s, just short of the delay of 1 s.
    Frames(59);
    EXPECT_TRUE(destroy) << "not yet a second of game time";
    // The total is now 61 frames, so the delay is exceeded by a whole frame and the result does
    // not hang on how sixty float steps add up.
    Frames(2);
    EXPECT_FALSE(destroy);
}

TEST_F(HelperScene, RotateSpinsAboutTheForwardAxisOnGameTime) {
    engine::GameObject& wheel = Scene().CreateGameObject("Wheel");
    wheel.AddComponent<Rotate>().SetUp(90.f);
    Frames(60);
    // One second at 90 degrees per second turns the x axis onto the y axis. The absolute value
    // below accepts either direction of spin.
    const glm::vec3 right = wheel.GetTransform().GetLocalRotation() * glm::vec3(1.f, 0.f, 0.f);
    EXPECT_NEAR(right.x, 0.f, 1e-3f);
    EXPECT_NEAR(std::abs(right.y), 1.f, 1e-3f);
    m_Engine.Context().time.SetTimeScale(0.f);
    const glm::quat still = wheel.GetTransform().GetLocalRotation();
    Frames(10);
    EXPECT_EQ(wheel.GetTransform().GetLocalRotation(), still);
}

} // namespace
} // namespace game
