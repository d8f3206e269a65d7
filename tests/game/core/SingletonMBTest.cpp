/*
 * Checks how a scene component is looked up as a singleton through its class: the search, the
 * cached result, the warnings for duplicate or missing managers, and what happens once the
 * instance is destroyed. The fixture adds managers to a test scene and captures the log, so a test
 * can tell a repeated search from a cached answer by the number of records. The last test builds
 * its own engine, because it has to load a scene twice and then quit.
 */
#include "engine/core/SceneTest.h"

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/core/FSMManager.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Compared with the whole log text, so a change in the wording of the warning has to be made here
// too.
const char* const c_DuplicateWarning =
    "There is more than one manager of this type in this scene : FSMManager";

class SingletonMBTest : public enginetest::SceneTest {
protected:
    FSMManager& AddManager(const std::string& _Name) { return Create(_Name).AddComponent<FSMManager>(); }

    // Built after the SceneTest base and destroyed before it, as a member of the derived class.
    engine::LogCapture m_Log;
};

TEST_F(SingletonMBTest, FindsTheOnlyInstanceAndCachesIt) {
    FSMManager& manager = AddManager("FSM");
    EXPECT_EQ(FSMManager::Instance(), &manager);
    EXPECT_EQ(FSMManager::Instance(), &manager);
    EXPECT_EQ(m_Log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(SingletonMBTest, TwoInstancesWarnOnceWithTheSimpleClassNameAndGiveTheFirstFound) {
    FSMManager& first = AddManager("First");
    AddManager("Second");

    // The warning comes from this lookup, which is the first to search and meets two managers.
    EXPECT_EQ(FSMManager::Instance(), &first);
    ASSERT_EQ(m_Log.Records().size(), 1u);
    EXPECT_EQ(m_Log.Records()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(m_Log.Records()[0].text, c_DuplicateWarning);

    EXPECT_EQ(FSMManager::Instance(), &first);
    EXPECT_EQ(m_Log.Records().size(), 1u) << "a cached instance is returned without a new search";
}

TEST_F(SingletonMBTest, InstanceOnAnInactiveObjectIsFound) {
    engine::GameObject& object = Create("FSM");
    // Switched off before the manager is added, so the manager is never on an active object.
    object.SetActive(false);
    FSMManager& manager = object.AddComponent<FSMManager>();
    EXPECT_EQ(FSMManager::Instance(), &manager);
}

TEST_F(SingletonMBTest, LookupAfterTheInstanceIsDestroyedGivesNothing) {
    FSMManager& manager = AddManager("FSM");
    ASSERT_EQ(FSMManager::Instance(), &manager);
    GetScene().Destroy(manager.GetGameObject());
    // Destroy takes effect when the frame ends, so until the next step the lookup still gives the
    // same manager.
    EXPECT_EQ(FSMManager::Instance(), &manager) << "alive until the end of the frame";
    m_Engine.StepFrames(1);

    EXPECT_EQ(FSMManager::Instance(), nullptr);
    // Asked twice to show that a failed lookup stays empty and quiet: the object count and the log
    // are checked after both calls.
    EXPECT_EQ(FSMManager::Instance(), nullptr);
    EXPECT_EQ(GetScene().GetObjectCount(), 0) << "the lookup never creates an instance";
    EXPECT_TRUE(m_Log.Records().empty());

    // An empty result isn't final: a manager added later is found by the next lookup.
    FSMManager& replacement = AddManager("Replacement");
    EXPECT_EQ(FSMManager::Instance(), &replacement);
}

TEST_F(SingletonMBTest, LookupWithoutAnInstanceGivesNothing) {
    Create("Empty");
    EXPECT_EQ(FSMManager::Instance(), nullptr);
}

/// A component that needs the phase manager.
class PhaseListener : public engine::Component {
public:
    using engine::Component::Component;
};

TEST_F(SingletonMBTest, AMissingManagerANeederNeedsIsReportedOnceNamingBoth) {
    EXPECT_EQ(FSMManager::NeededBy<PhaseListener>(), nullptr);
    // The second failed call gives null again but adds no record, which keeps a component that
    // asks repeatedly from filling the log.
    EXPECT_EQ(FSMManager::NeededBy<PhaseListener>(), nullptr);
    ASSERT_EQ(m_Log.Records().size(), 1u);
    EXPECT_EQ(m_Log.Records()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(m_Log.Records()[0].text, "PhaseListener needs a FSMManager in the scene and there is none");

    FSMManager& manager = AddManager("FSM");
    EXPECT_EQ(FSMManager::NeededBy<PhaseListener>(), &manager);
    EXPECT_EQ(m_Log.Records().size(), 1u);
}

TEST_F(SingletonMBTest, WhenTheCachedInstanceDiesTheNextOneIsFoundWithoutAWarning) {
    FSMManager& first = AddManager("First");
    // Caches the first manager while it is the only one. When the search runs again the first is
    // gone, so it again meets a single manager and has no reason to warn.
    ASSERT_EQ(FSMManager::Instance(), &first);
    FSMManager& second = AddManager("Second");
    GetScene().Destroy(first.GetGameObject());
    m_Engine.StepFrames(1);

    EXPECT_EQ(FSMManager::Instance(), &second);
    EXPECT_TRUE(m_Log.Records().empty());
}

TEST_F(SingletonMBTest, ClassWideSetActiveSwitchesTheInstancesObject) {
    FSMManager& manager = AddManager("FSM");
    FSMManager::SetActive(false);
    EXPECT_FALSE(manager.GetGameObject().IsActiveSelf());
    // Switching the object off doesn't drop the instance, and the class-wide call that switches it
    // back on relies on that.
    EXPECT_EQ(FSMManager::Instance(), &manager);
    FSMManager::SetActive(true);
    EXPECT_TRUE(manager.GetGameObject().IsActiveSelf());
}

TEST_F(SingletonMBTest, QuittingIsClassWideAndLeavesTheLookupWorking) {
    FSMManager& manager = AddManager("FSM");
    EXPECT_FALSE(FSMManager::IsQuitting());
    // The quit is told to one instance but read through the class.
    manager.OnApplicationQuit();
    EXPECT_TRUE(FSMManager::IsQuitting());
    EXPECT_EQ(FSMManager::Instance(), &manager);
}

} // namespace
} // namespace game

namespace {

TEST(SingletonQuit, AManagerKnowsTheApplicationIsQuittingOnlyAfterAQuit) {
    engine::Engine engine;
    engine.Context().scenes.Register("Quit", [](engine::Scene& _Scene) {
        _Scene.CreateGameObject("FSMManager").AddComponent<game::FSMManager>();
    });
    engine.Context().LoadSceneNow("Quit");
    engine.StepFrames(1);
    EXPECT_FALSE(game::FSMManager::IsQuitting());
    // Loading the scene again replaces its content without counting as a quit; the flag turns true
    // only after Quit.
    engine.Context().LoadSceneNow("Quit");
    EXPECT_FALSE(game::FSMManager::IsQuitting());
    engine.Quit();
    EXPECT_TRUE(game::FSMManager::IsQuitting());
}

} // namespace
