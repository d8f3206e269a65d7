/*
 * Checks when a requested scene load takes effect, what survives it and what an unregistered name
 * does. The fixture registers two builders, each counting its run and adding a journal-writing
 * Recorder, then loads First at once. The tests request loads by name and step a frame to carry
 * them out.
 */
#include "engine/core/SceneTest.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using ::testing::ElementsAre;

// State a game class keeps for the whole run, whatever scene is loaded.
struct LoadCounter {
    int loads = 0;
};

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        engine::EngineContext& context = m_Engine.Context();
        for (const char* name : {"First", "Second"}) {
            // Builders run at load time, after the loop has ended, so the name pointer is captured
            // by value.
            context.scenes.Register(name, [this, name](engine::Scene& _Scene) {
                ++engine::CurrentContext().ClassWide<LoadCounter>().loads;
                _Scene.CreateGameObject(name).AddComponent<Recorder>(m_Journal, name);
            });
        }
        context.LoadSceneNow("First");
    }

    // Recorders write here through a reference while the engine is torn down, so this must outlive
    // it.
    Journal m_Journal;
    engine::Engine m_Engine;
};

TEST_F(SceneLoadTest, RequestedSceneReplacesTheOldOneAtTheEndOfTheFrame) {
    Recorder* first = m_Engine.GetScene()->FindObjectOfType<Recorder>();
    const engine::Ref<Recorder> firstRef(first);
    first->onUpdate = [] {
        engine::LoadScene("Second");
    };
    m_Engine.StepFrames(1);

    EXPECT_EQ(m_Engine.GetScene()->GetName(), "Second");
    EXPECT_FALSE(firstRef);
    // First finishes frame 1 through LateUpdate before its teardown; Second wakes in that frame
    // but has not started.
    EXPECT_THAT(m_Journal, ElementsAre("0:First.Awake", "0:First.OnEnable", "1:First.Start", "1:First.Update",
                                       "1:First.LateUpdate", "1:First.OnDisable", "1:First.OnDestroy",
                                       "1:Second.Awake", "1:Second.OnEnable"));
    m_Engine.StepFrames(1);
    EXPECT_EQ(m_Journal.back(), "2:Second.LateUpdate");
}

TEST_F(SceneLoadTest, ClassWideStateSurvivesAReload) {
    engine::LoadScene("Second");
    m_Engine.StepFrames(1);
    engine::LoadScene("First");
    m_Engine.StepFrames(1);

    // First in the constructor makes 1, Second 2, First again 3.
    EXPECT_EQ(engine::CurrentContext().ClassWide<LoadCounter>().loads, 3);
}

TEST_F(SceneLoadTest, UnknownSceneIsReportedAndTheLoadedOneKept) {
    engine::LogCapture capture;
    engine::LoadScene("Nowhere");
    m_Engine.StepFrames(1);

    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(m_Engine.GetScene()->GetName(), "First");
    EXPECT_NE(m_Engine.GetScene()->FindObjectOfType<Recorder>(), nullptr);
}

} // namespace
} // namespace enginetest
