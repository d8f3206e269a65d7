/*
 * Checks the course of a chapter: the order of its events and phases, its rewards, the reload into
 * the next chapter and the pausing of time. No fight is played; the tests raise the event for a
 * beaten wave or for the raft's death themselves, and the game manager reacts to it. StartChapter
 * has to come first, as it loads the scene and brings the game into the fight. Results are then
 * read from the managers, the views and the files in the save folder.
 */
#include "game/scenes/GameManager.h"
#include "game/cards/CardManager.h"
#include "game/combat/CombatUnit.h"
#include "game/content/GameContent.h"
#include "game/core/FSMManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/grid/Raft.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/ui/ChestOpeningView.h"
#include "game/ui/EndView.h"
#include "game/ui/PanelUI_Combat.h"
#include "support/GameFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using game::GameManager;
using game::GamePhase;
using testing::ElementsAre;

namespace {

/// Writes down, in order, the events a chapter raises.
class EventLog {
public:
    // The callbacks hold the address of this log, so it must not be moved or copied while it is
    // joined.
    void Listen(GameManager& _Game) {
        Join(_Game.onInitStarted, "InitStarted");
        Join(_Game.onInitDone, "InitDone");
        Join(_Game.onGameLoaded, "GameLoaded");
        Join(_Game.onGameStarted, "GameStarted");
        Join(_Game.onGameFinished, "GameFinished");
        Join(_Game.onWaveStarted, "WaveStarted");
        Join(_Game.onWaveTransition, "WaveTransition");
        Join(_Game.onWaveFinished, "WaveFinished");
        // The phase event carries two values and so cannot go through Join. Its entry names both
        // phases, for example "Phase GAME>SUCCESS".
        game::FSMManager::onGamePhaseChanged().Join(game::FSMManager::OnGamePhaseChangedCallback::Make(
            this, &m_Entries, [this](GamePhase _Old, GamePhase _New) {
                m_Entries.push_back(std::string("Phase ") + game::GamePhaseName(_Old) + ">" +
                                    game::GamePhaseName(_New));
            }));
    }
    const std::vector<std::string>& Entries() const { return m_Entries; }
    void Clear() { m_Entries.clear(); }

private:
    // The callback keeps the pointer to the name and not a copy of its text, so the name must
    // outlive it. String literals do.
    void Join(engine::Event<>& _Event, const char* _Name) {
        _Event.Join(engine::Event<>::CallbackType::Make(this, _Name,
                                                        [this, _Name] { m_Entries.emplace_back(_Name); }));
    }
    std::vector<std::string> m_Entries;
};

class GameFlowTest : public testing_support::GameFixture {
protected:
    GameManager& Game() { return *GameManager::Instance(); }
    GamePhase Phase() { return game::FSMManager::Instance()->GetCurrentPhase(); }
    // To be called before the first frame, which decides between the fight and the preparation.
    void MarkIntroDone() { Store().SetInt("TutoIntro", 1); }
    // Counts from wave 0 on each call, so a second call would report the first waves again instead
    // of going on.
    void WinWaves(int _Count) {
        for (int wave = 0; wave < _Count; ++wave) {
            game::EnemyUnitManager::Instance()->onAllEnemyDead.Raise(wave);
        }
    }
    /// Loads a chapter, runs its first frame and gives it a level of that many waves.
    void StartChapter(int _WaveCount) {
        LoadGame();
        // The intro is not marked as done here, so this frame already leads into the phase GAME,
        // in which the waves and the raft's death are judged.
        Step();
        SetIntroAside();
        const game::EnemyLevelData& authored = game::Content().enemies.levels.front();
        // The number of layout groups is the number of waves. All of them are copies of the first
        // authored group, since these tests do not depend on which enemies appear.
        m_Level.m_LayoutGroups.assign(static_cast<size_t>(_WaveCount), authored.m_LayoutGroups.front());
        game::EnemyUnitManager::Instance()->PickEnemyLevel(&m_Level);
    }

    // Handed to the enemy manager by address, so it is a member and not a local of StartChapter,
    // where it would be gone on return.
    game::EnemyLevelData m_Level;

    EventLog m_Log;
};

TEST_F(GameFlowTest, NewPlayerGoesStraightIntoTheFightDuringTheFirstFrame) {
    LoadGame();
    // Joined between LoadGame and the first frame: the game manager exists by then but has raised
    // nothing of its setup yet, so the log misses no event.
    m_Log.Listen(Game());
    Step();
    // The log joined the phase event after the game manager, so it hears of the change after its reaction.
    EXPECT_THAT(m_Log.Entries(), ElementsAre("InitStarted", "GameLoaded", "WaveTransition", "WaveStarted",
                                             "GameStarted", "Phase PREPARATION>GAME", "InitDone"));
    EXPECT_EQ(Phase(), GamePhase::GAME);
}

TEST_F(GameFlowTest, ReturningPlayerStaysInPreparation) {
    MarkIntroDone();
    LoadGame();
    m_Log.Listen(Game());
    Step();
    // The starting phase is announced too, as a change from PREPARATION to itself, so a listener
    // cannot take a call to mean that the phase differs.
    EXPECT_THAT(m_Log.Entries(), ElementsAre("InitStarted", "Phase PREPARATION>PREPARATION", "InitDone"));
    EXPECT_EQ(Phase(), GamePhase::PREPARATION);

    m_Log.Clear();
    // The button sets off the same run of events that a new player gets during the first frame.
    Game().OnPlayButton();
    EXPECT_THAT(m_Log.Entries(), ElementsAre("GameLoaded", "WaveTransition", "WaveStarted", "GameStarted",
                                             "Phase PREPARATION>GAME"));
}

TEST_F(GameFlowTest, SetsUpTheChapterFromTheSave) {
    Store().SetInt("Chapter", 2);
    LoadGame();
    EXPECT_EQ(Game().GetChapterIndex(), 2);
    const auto* panel = m_Engine.GetScene()->FindObjectOfType<game::PanelUI_Combat>(true);
    ASSERT_NE(panel, nullptr);
    // The index counts from 0 and the text from 1, so the saved 2 shows as Chapter 3.
    EXPECT_EQ(panel->GetChapterText(), "Chapter 3");
    EXPECT_EQ(m_Engine.Context().time.GetTargetFrameRate(), 60);
    EXPECT_FALSE(m_Engine.Context().input.IsMultiTouchEnabled());
}

TEST_F(GameFlowTest, LastWaveEndsInSuccessWithoutCardChoice) {
    StartChapter(3);
    m_Log.Listen(Game());
    WinWaves(2);
    EXPECT_EQ(game::CardManager::Instance()->GetChoiceCount(), 2);
    EXPECT_THAT(m_Log.Entries(), ElementsAre("WaveFinished", "WaveTransition", "WaveStarted", "WaveFinished",
                                             "WaveTransition", "WaveStarted"));
    m_Log.Clear();
    // Raised directly, because WinWaves would begin again at wave 0. Wave 2 is the last of three:
    // it raises GameFinished where the others raise a transition, and the number of card choices
    // stays at 2.
    game::EnemyUnitManager::Instance()->onAllEnemyDead.Raise(2);
    EXPECT_THAT(m_Log.Entries(), ElementsAre("WaveFinished", "GameFinished", "Phase GAME>SUCCESS"));
    EXPECT_EQ(game::CardManager::Instance()->GetChoiceCount(), 2);
    EXPECT_EQ(Phase(), GamePhase::SUCCESS);
    EXPECT_EQ(Game().GetWonWaveCount(), 3);
}

TEST_F(GameFlowTest, RaftDeathEndsInFailure) {
    StartChapter(3);
    m_Log.Listen(Game());
    game::Raft::Instance()->onDead.Raise();
    EXPECT_THAT(m_Log.Entries(), ElementsAre("GameFinished", "Phase GAME>FAILURE"));
    EXPECT_EQ(Phase(), GamePhase::FAILURE);

    // The publisher hears of the start and of the lost end of chapter 0, with a score of 0.
    std::ifstream reports(m_SaveFolder.Path() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // The report holds one JSON object per line. It is read while the game still runs, so the
    // publisher must have written both lines without waiting for the end of the program.
    for (std::string line; std::getline(reports, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    // Stops here on a wrong count, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "chapter started"}, {"level", 0}}));
    EXPECT_EQ(
        lines[1],
        (nlohmann::json{{"event", "chapter finished"}, {"completed", false}, {"score", 0}, {"level", 0}}));
}

struct RewardCase {
    const char* name;
    int chapter;
    // A share added to the reward: 0.25 pays 1.25 times the base.
    float skillTreeReward;
    int waveCount;
    int wavesWon;
    bool won;
    int reward;
    // Each stack is worth five shards. A lost chapter gives none.
    int stacks;
    // Counted from 0 like the chapter: one more after a win, unchanged after a loss, so the player
    // repeats the chapter.
    int savedChapter;
};

class RewardTest : public GameFlowTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, PaysTheChapterRewardAndShards) {
    const RewardCase& c = GetParam();
    // Written before StartChapter, which loads the scene that reads them.
    Store().SetInt("Chapter", c.chapter);
    Store().SetFloat("SkillTree_SCReward", c.skillTreeReward);
    StartChapter(c.waveCount);
    WinWaves(c.wavesWon);
    if (!c.won) {
        game::Raft::Instance()->onDead.Raise();
    }
    ASSERT_EQ(Phase(), c.won ? GamePhase::SUCCESS : GamePhase::FAILURE);

    EXPECT_EQ(Game().GetSoftReward(), c.reward);
    EXPECT_EQ(Game().GetWonShardStackCount(), c.stacks);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::Soft), c.reward);

    const game::EndView& end = *game::EndView::Instance();
    EXPECT_TRUE(end.IsShown());
    EXPECT_EQ(end.IsWon(), c.won);
    EXPECT_EQ(end.IsRewardPanelEnabled(), c.reward > 0);
    // The chest and the continue button exclude each other: with shards won the chest view is
    // shown and continuing is not enabled yet.
    EXPECT_EQ(end.IsContinueEnabled(), c.stacks == 0);
    EXPECT_EQ(game::ChestOpeningView::Instance()->IsShown(), c.stacks > 0);

    // What was won is on disk at once, the chest's shards included, also when the game is closed on the
    // end screen before the chest is opened.
    engine::PreferenceStore reread(m_SaveFolder.Path() / "preferences.sqlite3");
    EXPECT_EQ(reread.GetInt("Chapter", 0), c.savedChapter);
    EXPECT_EQ(reread.GetInt("SoftCurrency", 0), c.reward);
    // Adds up the shards over all kinds, so the check does not depend on how they are shared out.
    // The saved sum and the sum of the chest rewards must both be five per stack.
    int shards = 0;
    int rewarded = 0;
    for (const game::AllyUnitData& kind : game::Content().allyUnits) {
        shards += reread.GetInt(kind.m_Key + "_ShardCount", 0);
    }
    for (const game::ChestShardableReward& reward : Game().GetChestRewards()) {
        rewarded += reward.m_Amount;
    }
    EXPECT_EQ(shards, 5 * c.stacks);
    EXPECT_EQ(rewarded, 5 * c.stacks);
}

// The cases fit a base of 100 plus 50 per chapter, times the share of waves won, times one plus
// the bonus. One wave of three in chapter 0 gives 33.3, so 33. Chapter 1 gives 150 × 1.25 = 187.5,
// and chapter 3 gives 250 × 1.25 = 312.5; both halves go to the even number, 188 and 312. A win
// brings two stacks plus one per chapter.
INSTANTIATE_TEST_SUITE_P(Chapters, RewardTest,
                         testing::Values(RewardCase{"WonFirstChapter", 0, 0.f, 3, 3, true, 100, 2, 1},
                                         RewardCase{"LostAfterOneOfThree", 0, 0.f, 3, 1, false, 33, 0, 0},
                                         RewardCase{"LostBeforeAnyWave", 0, 0.f, 3, 0, false, 0, 0, 0},
                                         RewardCase{"HalfRoundsUpToEven", 1, 0.25f, 3, 3, true, 188, 3, 2},
                                         RewardCase{"HalfRoundsDownToEven", 3, 0.25f, 3, 3, true, 312, 5, 4},
                                         RewardCase{"WonChapterThree", 3, 0.f, 4, 4, true, 250, 5, 4}),
                         [](const testing::TestParamInfo<RewardCase>& _Info) { return _Info.param.name; });

TEST_F(GameFlowTest, ReloadStartsTheNextChapterWithFreshManagers) {
    StartChapter(1);
    WinWaves(1);
    // Keeps the number and not a pointer, because the reload replaces the manager.
    const int firstId = Game().GetInstanceID();
    game::EndView::Instance()->OnContinueButton();
    Step();
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(Game().GetInstanceID(), firstId);
    EXPECT_EQ(Game().GetChapterIndex(), 1);
    EXPECT_EQ(Game().GetWonWaveCount(), 0);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::InLevel), 0);
}

struct PauseCase {
    const char* name;
    std::vector<std::pair<bool, GameManager::PauseReason>> calls; // true = pause
    float timeScale;
};

class PauseTest : public GameFlowTest, public testing::WithParamInterface<PauseCase> {};

// Reasons are held as a set: time stands still as long as at least one is left, whatever the order
// in which they were given.
TEST_P(PauseTest, TimeRunsOnlyWhenNoReasonHoldsIt) {
    StartChapter(3);
    for (const auto& [pause, reason] : GetParam().calls) {
        pause ? Game().PauseGame(reason) : Game().ResumeGame(reason);
    }
    EXPECT_EQ(m_Engine.Context().time.GetTimeScale(), GetParam().timeScale);
}

using Reason = GameManager::PauseReason;
// Reasons are not counted, so TUTO given twice is lifted by a single resume. Resuming a reason
// that was not given leaves the time scale at 1.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PauseTest,
    testing::Values(
        PauseCase{"PauseStops", {{true, Reason::CARD_CHOICE}}, 0.f},
        PauseCase{"PauseThenResume", {{true, Reason::CARD_CHOICE}, {false, Reason::CARD_CHOICE}}, 1.f},
        PauseCase{"OtherReasonStillHolds",
                  {{true, Reason::TUTO}, {true, Reason::CARD_CHOICE}, {false, Reason::CARD_CHOICE}},
                  0.f},
        PauseCase{"BothResumed",
                  {{true, Reason::TUTO},
                   {true, Reason::CARD_CHOICE},
                   {false, Reason::CARD_CHOICE},
                   {false, Reason::TUTO}},
                  1.f},
        PauseCase{
            "SameReasonStoredOnce", {{true, Reason::TUTO}, {true, Reason::TUTO}, {false, Reason::TUTO}}, 1.f},
        PauseCase{"ResumeNeverGivenRestores", {{false, Reason::TUTO}}, 1.f}),
    [](const testing::TestParamInfo<PauseCase>& _Info) { return _Info.param.name; });

TEST_F(GameFlowTest, PausedWaitsStandStill) {
    StartChapter(3);
    Game().PauseGame(Reason::CARD_CHOICE);
    // At time scale 0 ten frames add nothing to the game time, so it can be compared for exact
    // equality. One frame after the resume moves it again.
    const double before = m_Engine.Context().time.GetTime();
    Step(10);
    EXPECT_EQ(m_Engine.Context().time.GetTime(), before);
    Game().ResumeGame(Reason::CARD_CHOICE);
    Step(1);
    EXPECT_GT(m_Engine.Context().time.GetTime(), before);
}

TEST_F(GameFlowTest, BootstrapLoadsTheGameSceneOnceTheKitIsReady) {
    // The bootstrap scene has no game manager. The first frame replaces it with the game scene,
    // and only the second runs the first frame of that scene, which takes a new player into the
    // fight.
    m_Engine.Context().LoadSceneNow(game::c_BootstrapSceneName);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    Step();
    ASSERT_NE(m_Engine.GetScene(), nullptr);
    EXPECT_EQ(m_Engine.GetScene()->GetName(), game::c_GameSceneName);
    ASSERT_NE(GameManager::Instance(), nullptr);
    Step();
    EXPECT_EQ(Phase(), GamePhase::GAME);
}

} // namespace

namespace {

TEST_F(GameFlowTest, UnitsStopWhenTheChapterEnds) {
    StartChapter(3);
    // The test adds this unit after the chapter has begun, so a unit that joins late must hear of
    // the end as well.
    engine::GameObject& object = m_Engine.GetScene()->CreateGameObject("Unit");
    game::CombatUnit& unit = object.AddComponent<game::CombatUnit>();
    unit.Play(0, 1, {}, {});
    ASSERT_TRUE(unit.IsPlaying());
    game::Raft::Instance()->onDead.Raise();
    EXPECT_FALSE(unit.IsPlaying());
}

} // namespace
