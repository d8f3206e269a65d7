/*
 * Plays chapters in a row by stepping the engine one frame at a time and judging the game's state
 * after each step. Run feeds the pointer before a frame and Observe reads the outcome after it.
 * Observe files at most one report per game manager, then presses continue or reloads the scene
 * and waits for a manager with another ID, which marks the next chapter.
 */
#include "platform/headless/ChapterRunner.h"

#include "engine/core/Engine.h"
#include "game/core/Constants.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/progression/ChestOpeningView.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/GameSetup.h"
#include "game/ui/EndView.h"
#include "platform/headless/BotPlayer.h"

namespace platform {

ChapterRunner::ChapterRunner(engine::Engine& _Engine, int _Chapters, double _MaxSeconds,
                             BeforeFrame _BeforeFrame)
    : m_Engine(_Engine), m_Chapters(_Chapters), m_MaxSeconds(_MaxSeconds),
      m_BeforeFrame(std::move(_BeforeFrame)) {}

std::vector<ChapterReport> ChapterRunner::Run() {
    // Unfinished chapters count too: with three asked for, two wins and a time-out end the run.
    while (static_cast<int>(m_Reports.size()) < m_Chapters && !m_Stuck) {
        if (m_BeforeFrame) {
            m_BeforeFrame();
        }
        // A gesture is played one sample per frame, set before the step so that the frame sees it,
        // and dropped when done so that WatchPreparation can plan another.
        if (m_Gesture) {
            if (const std::optional<PointerSample> sample = m_Gesture->Next()) {
                m_Engine.Context().input.SetPointer(sample->held, sample->position);
            }
            if (m_Gesture->IsDone()) {
                m_Gesture.reset();
            }
        }
        m_Engine.StepFrames(1);
        Observe();
    }
    return m_Reports;
}

void ChapterRunner::Observe() {
    const game::GameManager* game = game::GameManager::Instance();
    if (game == nullptr) {
        return;
    }
    if (game->GetInstanceID() != m_GameManagerId) {
        BeginChapter(game->GetInstanceID());
    }
    // The end phase can last for many frames after the report; without this stop, each of them
    // would file another.
    if (m_Reported) {
        return;
    }
    const game::GamePhase phase = game::FSMManager::Instance()->GetCurrentPhase();
    // WatchPreparation stands last because it starts timers and gestures, which must not happen in
    // another phase or once the fight has begun.
    if (phase == game::GamePhase::PREPARATION && !game->IsFightStarted() && WatchPreparation()) {
        m_Reports.push_back(Report("STUCK"));
        m_Reported = true;
        m_Stuck = true;
        return;
    }
    if (phase == game::GamePhase::SUCCESS || phase == game::GamePhase::FAILURE) {
        m_Reports.push_back(Report(game::GamePhaseName(phase)));
        m_Reported = true;
        PressContinue();
        return;
    }
    // With a limit of 1800 and a start at 100, the chapter ends on the first frame whose time
    // reaches 1900.
    if (m_Engine.Context().time.GetTime() - m_StartTime >= m_MaxSeconds) {
        m_Reports.push_back(Report("unfinished"));
        m_Reported = true;
        engine::LoadScene(game::c_GameSceneName);
    }
}

// Returns true once the way in has been missing for c_StuckSeconds without a break: blocked since
// 42.0, it gives up at 52.0. A single frame that offers a tap clears the timer. The tap itself is
// kept only when no hook drives the pointer and no gesture is still playing.
bool ChapterRunner::WatchPreparation() {
    const double now = m_Engine.Context().time.GetTime();
    std::optional<PointerGesture> play = PlanPlayTap();
    if (!play) {
        if (!m_BlockedSince) {
            m_BlockedSince = now;
        }
        return now - *m_BlockedSince >= c_StuckSeconds;
    }
    m_BlockedSince.reset();
    if (!m_BeforeFrame && !m_Gesture) {
        m_Gesture = std::move(play);
    }
    return false;
}

void ChapterRunner::BeginChapter(int _GameManagerId) {
    m_GameManagerId = _GameManagerId;
    m_Reported = false;
    m_BlockedSince.reset();
    // The chapter's first frame has just run.
    m_StartTime = m_Engine.Context().time.GetTime() - m_Engine.Context().time.GetDeltaTime();
    // The count already includes the first frame: if it reads 41, the start is 40 and a report
    // filed now says 1 frame.
    m_StartFrame = m_Engine.Context().time.GetFrameCount() - 1;
}

// Reads the live game objects, so it has to run before PressContinue or a scene load can replace
// them. Without an enemy manager the wave count is 0, and without a save manager the skill level
// and deck keep their defaults.
ChapterReport ChapterRunner::Report(const char* _Phase) const {
    const game::GameManager& game = *game::GameManager::Instance();
    const game::EnemyUnitManager* enemies = game::EnemyUnitManager::Instance();
    ChapterReport report;
    report.chapter = game.GetChapterIndex();
    report.phase = _Phase;
    report.wavesWon = game.GetWonWaveCount();
    report.waveCount = enemies != nullptr ? enemies->GetWaveCount() : 0;
    report.softReward = game.GetSoftReward();
    report.shardStacks = game.GetWonShardStackCount();
    report.gameSeconds = m_Engine.Context().time.GetTime() - m_StartTime;
    report.frames = m_Engine.Context().time.GetFrameCount() - m_StartFrame;
    if (const game::SaveManager* save = game::SaveManager::Instance()) {
        report.skillLevel = save->GetSkillTreeLevel();
        for (int slot = 0; slot < game::Constants::c_DeckAllyUnitCount; ++slot) {
            report.deck.push_back(save->GetAllyUnitOnSlot(slot));
        }
    }
    return report;
}

// Calls the button handlers directly instead of going through the pointer. A shown chest is opened
// and collected in the same call, and the end screen is then left alone.
void ChapterRunner::PressContinue() const {
    game::ChestOpeningView* chest = game::ChestOpeningView::Instance();
    if (chest != nullptr && chest->IsShown()) {
        chest->OnOpenChestButton();
        chest->OnCollectButton();
        return;
    }
    if (game::EndView* end = game::EndView::Instance()) {
        end->OnContinueButton();
    }
}

} // namespace platform
