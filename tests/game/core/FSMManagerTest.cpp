/*
 * Checks how the phase manager stores a phase and announces its change. The fixture puts a manager
 * into the test scene and joins a listener to the static change event. The tests then drive the
 * manager and compare the listener's notes with the phase stored afterwards. Because the event
 * belongs to the class and not to one manager, the fixture must leave it again, and a listener
 * also hears a manager created by a later scene.
 */
#include "engine/core/SceneTest.h"

#include "game/core/FSMManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

/// A listener of the phase changes that notes each (old, new) pair and the current phase it read.
struct PhaseListener {
    std::vector<std::pair<GamePhase, GamePhase>> changes;
    // Filled in step with changes: entry i is the phase the manager gave while pair i was being
    // announced.
    std::vector<GamePhase> currentDuringEvent;

    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase) {
        changes.emplace_back(_OldPhase, _NewPhase);
        currentDuringEvent.push_back(FSMManager::Instance()->GetCurrentPhase());
    }
    // Join and Leave each get a callback built afresh, so they match by object and method. The
    // listener must stay at one address while joined.
    FSMManager::OnGamePhaseChangedCallback Callback() {
        return FSMManager::OnGamePhaseChangedCallback::Bind<&PhaseListener::OnGamePhaseChanged>(this);
    }
};

class FSMManagerTest : public enginetest::SceneTest {
protected:
    FSMManagerTest() : m_Manager(Create("FSM").AddComponent<FSMManager>()) {
        FSMManager::onGamePhaseChanged().Join(m_Listener.Callback());
    }
    // The body runs before m_Listener is destroyed, so the class-wide event keeps no pointer to a
    // dead listener into the next test.
    ~FSMManagerTest() override { FSMManager::onGamePhaseChanged().Leave(m_Listener.Callback()); }

    FSMManager& m_Manager;
    PhaseListener m_Listener;
};

TEST_F(FSMManagerTest, ChangeToTheCurrentPhaseIsAnnouncedLikeAnyOther) {
    EXPECT_EQ(m_Manager.GetCurrentPhase(), GamePhase::PREPARATION);
    m_Manager.ChangePhase(GamePhase::PREPARATION);
    EXPECT_THAT(m_Listener.changes, ElementsAre(Pair(GamePhase::PREPARATION, GamePhase::PREPARATION)));
}

TEST_F(FSMManagerTest, ListenersStillReadTheOldPhaseDuringTheEvent) {
    m_Manager.ChangePhase(GamePhase::GAME);
    m_Manager.ChangePhase(GamePhase::SUCCESS);

    EXPECT_THAT(m_Listener.changes, ElementsAre(Pair(GamePhase::PREPARATION, GamePhase::GAME),
                                                Pair(GamePhase::GAME, GamePhase::SUCCESS)));
    EXPECT_THAT(m_Listener.currentDuringEvent, ElementsAre(GamePhase::PREPARATION, GamePhase::GAME));
    EXPECT_EQ(m_Manager.GetCurrentPhase(), GamePhase::SUCCESS);
}

TEST_F(FSMManagerTest, SettingThePhaseDirectlyAnnouncesNothing) {
    m_Manager.SetCurrentPhase(GamePhase::FAILURE);
    EXPECT_THAT(m_Listener.changes, IsEmpty());
    EXPECT_EQ(m_Manager.GetCurrentPhase(), GamePhase::FAILURE);
}

TEST_F(FSMManagerTest, PhaseChangesWithoutListenersAreStored) {
    // The fixture's destructor leaves a second time, so leaving when not joined must do no harm.
    FSMManager::onGamePhaseChanged().Leave(m_Listener.Callback());
    m_Manager.ChangePhase(GamePhase::GAME);
    EXPECT_EQ(m_Manager.GetCurrentPhase(), GamePhase::GAME);
    EXPECT_THAT(m_Listener.changes, IsEmpty());
}

TEST_F(FSMManagerTest, ClassWideEventOutlivesASceneReload) {
    m_Engine.Context().scenes.Register(
        "Game", [](engine::Scene& _Scene) { _Scene.CreateGameObject("FSM").AddComponent<FSMManager>(); });
    // The load gets one frame to take place before the new manager is looked up; m_Manager belongs
    // to the earlier scene and is not used from here on.
    engine::LoadScene("Game");
    m_Engine.StepFrames(1);

    FSMManager* reloaded = FSMManager::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GetCurrentPhase(), GamePhase::PREPARATION) << "a new chapter starts in preparation";
    reloaded->ChangePhase(GamePhase::GAME);
    // A single pair shows that the load itself announced nothing and that the listener, joined
    // before it, hears the new manager.
    EXPECT_THAT(m_Listener.changes, ElementsAre(Pair(GamePhase::PREPARATION, GamePhase::GAME)));
}

TEST(GamePhaseTest, NamesAreTheEnumeratorNames) {
    EXPECT_STREQ(GamePhaseName(GamePhase::PREPARATION), "PREPARATION");
    EXPECT_STREQ(GamePhaseName(GamePhase::GAME), "GAME");
    EXPECT_STREQ(GamePhaseName(GamePhase::SUCCESS), "SUCCESS");
    EXPECT_STREQ(GamePhaseName(GamePhase::FAILURE), "FAILURE");
}

} // namespace
} // namespace game
