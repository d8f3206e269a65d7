/*
 * Drives the game through a series of chapters, setting the pointer before each frame and reading
 * the game's state after it. A GameManager with a new instance id opens a chapter; its end phase
 * or the time limit files a report, and the end screens are then pressed through until the next
 * instance appears. m_Between tells which of the two halves is active, and all waits share
 * m_WaitStart, so progress has to restart it. BeforeFrame, exactly one engine frame and AfterFrame
 * must alternate, because presses advance by one sample per frame and the chapter's start values
 * are computed one frame back.
 */
#include "platform/common/ChapterRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/CardManager.h"
#include "game/core/Constants.h"
#include "game/core/FSMManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/grid/GridManager.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SaveManager.h"
#include "game/scenes/GameManager.h"
#include "game/scenes/GameSetup.h"
#include "game/ui/ChestOpeningView.h"
#include "game/ui/EndView.h"
#include "platform/common/PreparationPlan.h"

namespace platform {

namespace {

/// A screen that may be shown when a chapter ends, and the button on it that leads on (nullptr when
/// it offers none right now).
struct EndScreen {
    const char* name;
    bool (*isShown)();
    // Call this only after isShown has returned true: the entries below dereference the view's
    // instance without testing it again.
    const engine::Button* (*wayOn)();
};

/// The end screens, topmost first.
const std::vector<EndScreen>& EndScreens() {
    // LookForWayOn tries these from front to back, so the order decides which button wins when
    // both screens are shown, and which name a stuck run reports.
    static const std::vector<EndScreen> screens = {
        // The chest leads on twice: its open button, then its collect button once the cards have landed.
        {"ChestOpeningView",
         [] {
             const game::ChestOpeningView* view = game::ChestOpeningView::Instance();
             return view != nullptr && view->IsShown();
         },
         []() -> const engine::Button* {
             const game::ChestOpeningView& chest = *game::ChestOpeningView::Instance();
             return chest.IsOpened() ? chest.GetCollectButton() : chest.GetOpenButton();
         }},
        {"EndView",
         [] {
             const game::EndView* view = game::EndView::Instance();
             return view != nullptr && view->IsShown();
         },
         []() -> const engine::Button* {
             return game::EndView::Instance()->GetContinueButton();
         }},
    };
    return screens;
}

/// The screen point of a button a player could press now, or nothing.
std::optional<glm::vec2> PressablePoint(const engine::Button* _Button) {
    // nullptr is accepted so that the result of wayOn can be passed in directly.
    if (_Button == nullptr || !_Button->IsActiveAndEnabled() || !_Button->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = _Button->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const glm::vec2 point = rect->GetWorldRect().Center();
    // A finger reaches only what is drawn on the screen.
    const engine::ScreenSize& screen = engine::CurrentContext().screen;
    // The far edges are exclusive: on a screen 1920 wide, x = 1919.5 can be pressed and x = 1920
    // cannot.
    if (point.x < 0.f || point.y < 0.f || point.x >= static_cast<float>(screen.width) ||
        point.y >= static_cast<float>(screen.height)) {
        return std::nullopt;
    }
    if (engine::EventSystem::FindPressTarget(point) != _Button) {
        return std::nullopt; // covered by something else, or not catching the pointer
    }
    return point;
}

} // namespace

// The wait starts at construction, so a game that never reaches a chapter or a pressable screen
// also runs into the stuck limit.
ChapterRunner::ChapterRunner(engine::EngineContext& _Context, int _Chapters, double _MaxSeconds,
                             BeforeFrameHook _BeforeFrame)
    : m_Context(_Context), m_Chapters(_Chapters), m_MaxSeconds(_MaxSeconds),
      m_BeforeFrame(std::move(_BeforeFrame)), m_WaitStart(_Context.time.GetUnscaledTime()) {}

std::vector<ChapterReport> ChapterRunner::Run(engine::Engine& _Engine) {
    while (!IsDone()) {
        BeforeFrame();
        _Engine.StepFrames(1);
        AfterFrame();
    }
    return m_Reports;
}

void ChapterRunner::BeforeFrame() {
    // The hook goes first, so a press of the runner's own is set after the hook's pointer for the
    // same frame.
    if (m_BeforeFrame) {
        m_BeforeFrame();
    }
    if (m_Between) {
        LookForWayOn();
    } else if (IsPreparing()) {
        LookForWayIn();
    }
}

// Feeds one sample of the running gesture into the input. It returns true even on the frame that
// finishes the gesture, which keeps the callers from planning another press in that frame.
bool ChapterRunner::StepPress() {
    if (!m_Press) {
        return false;
    }
    if (const std::optional<PointerSample> sample = m_Press->Next()) {
        m_Context.input.SetPointer(sample->held, sample->position);
    }
    if (m_Press->IsDone()) {
        m_Press.reset();
        // The wait restarts when the press ends, giving the game the full c_StuckSeconds to react
        // to it.
        m_WaitStart = m_Context.time.GetUnscaledTime();
    }
    return true;
}

void ChapterRunner::LookForWayIn() {
    if (StepPress()) {
        return;
    }
    const double now = m_Context.time.GetUnscaledTime();
    if (std::optional<PointerGesture> play = PlanWayIn()) {
        // An available way in counts as progress even when a hook is playing and nothing is
        // pressed here. Only an unbroken stretch without one adds up to being stuck.
        m_WaitStart = now;
        if (!m_BeforeFrame) {
            m_Press = std::move(play);
            // Sends the first sample now, so the press begins with the frame about to run.
            StepPress();
        }
        return;
    }
    // With a wait that began at 42.0, the first frame at or after 52.0 gives up.
    if (now - m_WaitStart >= c_StuckSeconds) {
        // This chapter has no report yet, so one is added here, whereas ReportStuck rewrites the
        // last one. Setting m_Between stops the AfterFrame that still follows from reporting the
        // chapter a second time.
        m_Reports.push_back(Report(c_StuckPhase));
        m_Reports.back().screen = "PreparationView";
        m_Between = true;
        m_Stuck = true;
    }
}

void ChapterRunner::LookForWayOn() {
    if (StepPress()) {
        return;
    }
    const char* topmost = nullptr;
    for (const EndScreen& screen : EndScreens()) {
        if (!screen.isShown()) {
            continue;
        }
        // Keeps the name of the first shown screen only. The search still goes on to the screens
        // below it when its button cannot be pressed.
        topmost = topmost != nullptr ? topmost : screen.name;
        if (const std::optional<glm::vec2> point = PressablePoint(screen.wayOn())) {
            m_Press = PointerGesture::Tap(*point);
            // The tap's first sample goes out in this frame; StepPress delivers the rest on the
            // following ones.
            const PointerSample down = *m_Press->Next();
            m_Context.input.SetPointer(down.held, down.position);
            return;
        }
    }
    if (m_Context.time.GetUnscaledTime() - m_WaitStart >= c_StuckSeconds) {
        const engine::Scene* scene = m_Context.GetScene();
        // With no end screen shown, the scene's name tells where the run stopped, or empty text
        // when there is no scene either.
        ReportStuck(topmost != nullptr ? topmost : (scene != nullptr ? scene->GetName() : std::string()));
    }
}

void ChapterRunner::AfterFrame() {
    const game::GameManager* game = KeptOrFound(m_Game);
    // Without a chapter manager there is nothing to observe, and the stuck timer in BeforeFrame
    // keeps counting if m_Between is set.
    if (game == nullptr) {
        return;
    }
    // A changed instance id is the sign of a new chapter. BeginChapter clears m_Between, so the
    // checks below already apply to the chapter's first frame.
    if (game->GetInstanceID() != m_GameManagerId) {
        BeginChapter(game->GetInstanceID());
    }
    if (m_Between) {
        return;
    }
    const game::GamePhase phase = KeptOrFound(m_Phases)->GetCurrentPhase();
    if (phase == game::GamePhase::SUCCESS || phase == game::GamePhase::FAILURE) {
        m_Reports.push_back(Report(game::GamePhaseName(phase)));
        // From here on AfterFrame ignores this manager, so an end phase that lasts many frames
        // yields a single report.
        m_Between = true;
        m_WaitStart = m_Context.time.GetUnscaledTime();
        return;
    }
    // With a start at 100 and a limit of 600, the chapter is cut off by the first frame at or
    // after 700.
    if (m_Context.time.GetUnscaledTime() - m_StartRealTime >= m_MaxSeconds) {
        // The report has to be taken before the scene is loaded again, since it reads the managers
        // of the chapter being left.
        m_Reports.push_back(Report("unfinished"));
        m_Between = true;
        m_WaitStart = m_Context.time.GetUnscaledTime();
        // A chapter cut off has no end screen to press through, so the scene is loaded directly;
        // its new GameManager then begins the next chapter.
        engine::LoadScene(game::c_GameSceneName);
    }
}

void ChapterRunner::BeginChapter(int _GameManagerId) {
    m_GameManagerId = _GameManagerId;
    m_Between = false;
    // A press meant for the previous screen must not carry on into the new chapter.
    m_Press.reset();
    m_WaitStart = m_Context.time.GetUnscaledTime();
    // The chapter's first frame has just run.
    m_StartTime = m_Context.time.GetTime() - m_Context.time.GetDeltaTime();
    // Stepping back by one delta makes the first frame count: at clock 5.00 with a delta of 0.02,
    // the chapter starts at 4.98.
    m_StartRealTime = m_Context.time.GetUnscaledTime() - m_Context.time.GetUnscaledDeltaTime();
    // If the counter stands at 301 after the first frame, the start is 300 and a report taken now
    // says one frame.
    m_StartFrame = m_Context.time.GetFrameCount() - 1;
}

// Snapshots the live managers, so it must run while the chapter's scene is still loaded. The
// GameManager is required; any other manager that is absent leaves its fields at their defaults.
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
            report.shards[kind->m_Key] = kind->GetShardCount();
        }
    }
    if (const game::CurrencyManager* currencies = game::CurrencyManager::Instance()) {
        report.softCurrency = currencies->GetCurrency(game::GameCurrencyType::Soft);
    }
    // This is game time, while the limit in AfterFrame runs on unscaled time, so the two can
    // differ widely when the game is paused or sped up.
    report.gameSeconds = m_Context.time.GetTime() - m_StartTime;
    report.frames = m_Context.time.GetFrameCount() - m_StartFrame;
    if (const game::SaveManager* save = game::SaveManager::Instance()) {
        report.skillLevel = save->GetSkillTreeLevel();
        for (int slot = 0; slot < game::Constants::c_DeckAllyUnitCount; ++slot) {
            // One entry is added per slot, free ones included, so an index in the list is the slot
            // number.
            report.deck.push_back(save->GetAllyUnitOnSlot(slot));
        }
    }
    if (const game::CardManager* cards = game::CardManager::Instance()) {
        report.cardPicks = cards->GetPickedKeys();
    }
    if (const game::GridManager* grid = game::GridManager::Instance()) {
        report.bonusesPlaced = grid->GetPlacedBonusCount();
    }
    return report;
}

void ChapterRunner::ReportStuck(const std::string& _Screen) {
    // The run can get stuck before any chapter was reported. A blank report then carries the
    // screen's name, and its outcome stays empty.
    if (m_Reports.empty()) {
        m_Reports.emplace_back();
    }
    ChapterReport& last = m_Reports.back();
    // The phase must be copied before it is overwritten: a "SUCCESS" report ends up with the phase
    // "STUCK" and the outcome "SUCCESS". Rewriting it in place keeps one report per chapter.
    last.outcome = last.phase;
    last.phase = c_StuckPhase;
    last.screen = _Screen;
    m_Stuck = true;
}

} // namespace platform
