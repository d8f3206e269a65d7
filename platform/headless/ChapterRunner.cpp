#include "platform/headless/ChapterRunner.h"

#include "engine/core/Engine.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/scenes/GameSetup.h"
#include "platform/headless/EndScreenButtons.h"

namespace platform {

ChapterRunner::ChapterRunner(engine::Engine& _Engine, int _Chapters, double _MaxSeconds,
                             BeforeFrame _BeforeFrame, bool _PressEndScreens)
    : m_Engine(_Engine), m_Chapters(_Chapters), m_MaxSeconds(_MaxSeconds),
      m_BeforeFrame(std::move(_BeforeFrame)), m_PressEndScreens(_PressEndScreens) {}

std::vector<ChapterReport> ChapterRunner::Run() {
    while (static_cast<int>(m_Reports.size()) < m_Chapters && !m_Stuck) {
        if (m_BeforeFrame) {
            m_BeforeFrame();
        }
        PressPointer();
        m_Engine.StepFrames(1);
        Observe();
    }
    // A chapter that ended on the last frame still has its end screen to leave; the run is over.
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
    if (m_Reported) {
        WatchEndScreen();
        return;
    }
    const game::GamePhase phase = game::FSMManager::Instance()->GetCurrentPhase();
    if (phase == game::GamePhase::SUCCESS || phase == game::GamePhase::FAILURE) {
        m_Reports.push_back(Report(game::GamePhaseName(phase)));
        m_Reported = true;
        m_LastPressableTime = m_Engine.Context().time.GetUnscaledTime();
        return;
    }
    if (m_Engine.Context().time.GetTime() - m_StartTime >= m_MaxSeconds) {
        m_Reports.push_back(Report("unfinished"));
        m_Reported = true;
        engine::LoadScene(game::c_GameSceneName);
    }
}

void ChapterRunner::BeginChapter(int _GameManagerId) {
    m_GameManagerId = _GameManagerId;
    m_Reported = false;
    m_Tap.reset();
    // The chapter's first frame has just run.
    m_StartTime = m_Engine.Context().time.GetTime() - m_Engine.Context().time.GetDeltaTime();
    m_StartFrame = m_Engine.Context().time.GetFrameCount() - 1;
}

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
    // The end of the chapter stored the chest's shards already; the chest only shows them.
    for (const game::ChestShardableReward& reward : game.GetChestRewards()) {
        report.shardsEarned[reward.m_ShardableData->m_Key] = reward.m_Amount;
    }
    if (const game::AllyUnitManager* allies = game::AllyUnitManager::Instance()) {
        for (const game::AllyUnitData* kind : allies->GetAllyUnits()) {
            report.levels[kind->m_Key] = kind->GetLevel();
        }
    }
    if (const game::CurrencyManager* currencies = game::CurrencyManager::Instance()) {
        report.softCurrency = currencies->GetCurrency(game::GameCurrencyType::Soft);
    }
    report.gameSeconds = m_Engine.Context().time.GetTime() - m_StartTime;
    report.frames = m_Engine.Context().time.GetFrameCount() - m_StartFrame;
    return report;
}

void ChapterRunner::WatchEndScreen() {
    const double now = m_Engine.Context().time.GetUnscaledTime();
    const std::optional<glm::vec2> button = PressableEndScreenButton();
    if (button) {
        m_LastPressableTime = now;
        if (m_PressEndScreens && !m_Tap) {
            m_Tap = PointerGesture::Tap(*button);
        }
    } else if (!m_Tap && now - m_LastPressableTime >= c_StuckSeconds) {
        m_Reports.back().phase = "STUCK";
        m_Stuck = true;
    }
}

void ChapterRunner::PressPointer() {
    if (!m_Tap) {
        return;
    }
    if (const std::optional<PointerSample> sample = m_Tap->Next()) {
        m_Engine.Context().input.SetPointer(sample->held, sample->position);
    }
    if (m_Tap->IsDone()) {
        m_Tap.reset();
    }
}

} // namespace platform
