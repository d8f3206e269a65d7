/*
 * Runs two engines at the same time, each on its own thread, and checks that scenes, singleton
 * lookups, phase events, captured warnings, instance ids and frame counts stay apart. Each thread
 * fills its own ChapterRun through RunChapter, and the test reads the results after both joins, so
 * the structs need no lock. A second test checks that a thread which builds no engine has no
 * current context.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/FSMManager.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace game {
namespace {

/// Changes the phase once a frame for a given number of frames.
class PhaseDriver : public engine::Component {
public:
    PhaseDriver(engine::GameObject& _Owner, int _Changes) : Component(_Owner), m_Remaining(_Changes) {}

protected:
    void Update() override {
        // The comparison uses the value before the decrement, so a start value of 300 gives
        // exactly 300 changes and later frames give none.
        if (m_Remaining-- > 0) {
            FSMManager* manager = FSMManager::Instance();
            // Switching between two phases makes each call a move to a different phase, so the
            // events heard can be compared with the changes asked for.
            manager->ChangePhase(manager->GetCurrentPhase() == GamePhase::GAME ? GamePhase::PREPARATION
                                                                               : GamePhase::GAME);
        }
    }

private:
    int m_Remaining;
};

/// What one engine saw while it ran on its own thread.
struct ChapterRun {
    int changes = 0;
    // Counts the manager kept in builtManager too, so 1 means no extra one.
    int managers = 1;
    int heard = 0;
    const FSMManager* builtManager = nullptr;
    const FSMManager* foundManager = nullptr;
    int firstObjectId = 0;
    int warnings = 0;
    long long frames = 0;
};

/// Builds a scene with its phase machine(s) and a driver, listens to the class-wide phase event, and
/// steps the frames once both threads are ready.
void RunChapter(ChapterRun& _Run, std::latch& _BothReady) {
    engine::Engine engine;
    // Stands before the scene load, so warnings raised while loading are counted as well.
    engine::LogCapture log;
    engine.Context().scenes.Register("Game", [&_Run](engine::Scene& _Scene) {
        engine::GameObject& fsm = _Scene.CreateGameObject("FSM");
        _Run.firstObjectId = fsm.GetInstanceID();
        _Run.builtManager = &fsm.AddComponent<FSMManager>();
        // Starts at 1 because the first manager is already in place: two managers take one pass.
        for (int extra = 1; extra < _Run.managers; ++extra) {
            _Scene.CreateGameObject("ExtraFSM").AddComponent<FSMManager>();
        }
        _Scene.CreateGameObject("Driver").AddComponent<PhaseDriver>(_Run.changes);
    });
    engine.Context().LoadSceneNow("Game");
    const int key = 0;
    FSMManager::onGamePhaseChanged().Join(FSMManager::OnGamePhaseChangedCallback::Make(
        &_Run, &key, [&_Run](GamePhase, GamePhase) { ++_Run.heard; }));

    // Neither thread steps a frame before both have loaded their scene and joined the event, so
    // both engines are alive together. The latch is made with a count of 2 and needs one arrival
    // from each thread.
    _BothReady.arrive_and_wait();
    engine.StepFrames(400);
    _Run.foundManager = FSMManager::Instance();
    _Run.warnings = log.Count(engine::LogLevel::Warning);
    _Run.frames = engine.Context().time.GetFrameCount();
}

TEST(PerThreadEngineTest, TwoEnginesOnTwoThreadsKeepTheirOwnScenesSingletonsAndEvents) {
    ChapterRun first;
    first.changes = 300;
    first.managers = 2;
    ChapterRun second;
    second.changes = 120;
    std::latch bothReady(2);
    std::thread firstThread([&] { RunChapter(first, bothReady); });
    std::thread secondThread([&] { RunChapter(second, bothReady); });
    firstThread.join();
    secondThread.join();

    EXPECT_EQ(first.heard, 300);
    EXPECT_EQ(second.heard, 120);
    EXPECT_EQ(first.foundManager, first.builtManager);
    EXPECT_EQ(second.foundManager, second.builtManager);
    EXPECT_NE(first.builtManager, second.builtManager);
    EXPECT_EQ(first.warnings, 1) << "only the engine with two managers warns";
    EXPECT_EQ(second.warnings, 0);
    // The id is taken from the first object of the scene callback, before the extra manager
    // exists, so the different manager counts don't shift it.
    EXPECT_EQ(first.firstObjectId, second.firstObjectId) << "instance ids are counted per engine";
    EXPECT_EQ(first.frames, 400);
    EXPECT_EQ(second.frames, 400);
}

TEST(PerThreadEngineTest, ThreadWithoutAnEngineHasNoContext) {
    bool hasContext = true;
    // The flag starts as true, so the test passes only if the thread really wrote false.
    std::thread([&] { hasContext = engine::HasCurrentContext(); }).join();
    EXPECT_FALSE(hasContext);
}

} // namespace
} // namespace game
