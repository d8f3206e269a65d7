#include "engine/render/Animator.h"

#include "RenderSceneFixture.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

AnimatorController EnemyController() {
    AnimatorController controller;
    controller.states = {
        {"Move", 1.f, true, "", AnimatorMotion::Hop},
        {"Hit", 0.5f, false, "Move", AnimatorMotion::Squash},
        {"Die", 2.f, false, "", AnimatorMotion::Sink},
    };
    controller.transitions = {{"Hit", "Move", "Hit", 0}, {"Die", "", "Die", 0}};
    controller.defaultState = "Move";
    return controller;
}

class AnimatorTest : public testing::RenderSceneFixture {
protected:
    AnimatorTest() : m_Animator(GetScene().CreateGameObject("Enemy").AddComponent<Animator>()) {
        m_Animator.SetController(EnemyController());
    }

    Animator& m_Animator;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsByScaledTime) {
    EXPECT_EQ(m_Animator.GetCurrentState(), "Move");
    StepSeconds(1.5f);
    EXPECT_NEAR(m_Animator.GetNormalisedTime(), 1.5f, 1e-3f);
    Context().time.SetTimeScale(0.f);
    StepSeconds(1.f);
    EXPECT_NEAR(m_Animator.GetNormalisedTime(), 1.5f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerFollowsItsTransitionAndASinglePlayMovesOnToTheNextState) {
    m_Animator.SetTrigger("Hit");
    Step();
    EXPECT_EQ(m_Animator.GetCurrentState(), "Hit");
    EXPECT_FALSE(m_Animator.IsTriggerSet("Hit"));
    // Half a second of "Hit", then the time past its end carries into "Move".
    StepSeconds(0.6f);
    EXPECT_EQ(m_Animator.GetCurrentState(), "Move");
    EXPECT_NEAR(m_Animator.GetNormalisedTime(), 0.1f, 0.02f);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionFromTheCurrentStateTakesIt) {
    m_Animator.Play("Die");
    m_Animator.SetTrigger("Hit"); // "Hit" only leaves "Move"
    Step(3);
    EXPECT_EQ(m_Animator.GetCurrentState(), "Die");
    EXPECT_TRUE(m_Animator.IsTriggerSet("Hit"));
    m_Animator.ResetTrigger("Hit");
    EXPECT_FALSE(m_Animator.IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, SinglePlayWithoutNextStateHoldsItsEnd) {
    m_Animator.Play("Die", 0, 0.5f);
    StepSeconds(3.f);
    EXPECT_EQ(m_Animator.GetCurrentState(), "Die");
    EXPECT_FLOAT_EQ(m_Animator.GetNormalisedTime(), 1.f);
    const Animator::Pose pose = m_Animator.CurrentPose();
    EXPECT_NEAR(pose.scale.y, 0.f, 1e-5f);
}

TEST_F(AnimatorTest, PlayOnAnotherLayerKeepsTheFirstAndCombinesTheirPoses) {
    m_Animator.Play("Hit", 1, 0.5f);
    EXPECT_EQ(m_Animator.GetLayerCount(), 2);
    EXPECT_EQ(m_Animator.GetCurrentState(0), "Move");
    EXPECT_EQ(m_Animator.GetCurrentState(1), "Hit");
    const Animator::Pose squash = PoseFor(AnimatorMotion::Squash, 0.5f, false);
    const Animator::Pose hop = PoseFor(AnimatorMotion::Hop, 0.f, true);
    EXPECT_NEAR(m_Animator.CurrentPose().scale.y, squash.scale.y * hop.scale.y, 1e-5f);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndIgnored) {
    LogCapture log;
    m_Animator.Play("Fly");
    EXPECT_EQ(m_Animator.GetCurrentState(), "Move");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Fly\""));
    EXPECT_EQ(m_Animator.GetCurrentState(7), "");
    EXPECT_EQ(m_Animator.GetNormalisedTime(-1), 0.f);
}

TEST(AnimatorPose, LoopingMotionsRepeatAndRestAtTheirEnds) {
    for (const AnimatorMotion motion : {AnimatorMotion::Bob, AnimatorMotion::Hop, AnimatorMotion::Punch}) {
        const Animator::Pose start = PoseFor(motion, 0.f, true);
        const Animator::Pose later = PoseFor(motion, 3.f, true);
        EXPECT_NEAR(start.offset.y, 0.f, 1e-5f);
        EXPECT_NEAR(later.offset.y, start.offset.y, 1e-4f);
        EXPECT_NEAR(later.scale.x, start.scale.x, 1e-4f);
    }
    EXPECT_GT(PoseFor(AnimatorMotion::Hop, 0.5f, true).offset.y, 0.1f);
    EXPECT_LT(PoseFor(AnimatorMotion::Squash, 0.5f, false).scale.y, 0.8f);
}

struct ControllerCase {
    const char* name;
    const char* json;
    const char* badPointer; // nullptr: reads cleanly
};

void PrintTo(const ControllerCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class AnimatorControllerReading : public ::testing::TestWithParam<ControllerCase> {};

TEST_P(AnimatorControllerReading, ReportsTheBadField) {
    const nlohmann::json json = nlohmann::json::parse(GetParam().json);
    ContentErrors errors;
    const JsonReader reader(json, "enemy.json", errors);
    const AnimatorController controller = AnimatorController::Read(reader);
    if (GetParam().badPointer == nullptr) {
        EXPECT_TRUE(errors.Empty()) << errors.Describe();
        EXPECT_NE(controller.StartState(), nullptr);
        return;
    }
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_NE(errors.Describe().find(GetParam().badPointer), std::string::npos) << errors.Describe();
    EXPECT_NE(errors.Describe().find("enemy.json"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerReading,
    ::testing::Values(
        ControllerCase{"Sound",
                       R"({"states": [{"name": "Idle", "duration": 1, "loop": true, "motion": "bob"},
                                      {"name": "Hit", "duration": 0.2, "next": "Idle"}],
                           "transitions": [{"trigger": "Hit", "to": "Hit", "from": "Idle"}], "default": "Idle"})",
                       nullptr},
        ControllerCase{"ZeroDuration", R"({"states": [{"name": "Idle", "duration": 0}]})",
                       "/states/0/duration"},
        ControllerCase{"UnknownMotion", R"({"states": [{"name": "Idle", "duration": 1, "motion": "fly"}]})",
                       "/states/0/motion"},
        ControllerCase{
            "TransitionToNothing",
            R"({"states": [{"name": "Idle", "duration": 1}], "transitions": [{"trigger": "Hit", "to": "Hot"}]})",
            "/transitions/0/to"},
        ControllerCase{"NextIsNoState", R"({"states": [{"name": "Idle", "duration": 1, "next": "Gone"}]})",
                       "/states/0/next"},
        ControllerCase{"DefaultIsNoState",
                       R"({"states": [{"name": "Idle", "duration": 1}], "default": "Run"})", "/default"}),
    [](const ::testing::TestParamInfo<ControllerCase>& _Info) { return std::string(_Info.param.name); });

} // namespace
} // namespace engine
