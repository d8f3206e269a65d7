#pragma once

#include "engine/core/Ref.h"
#include "platform/common/ChapterReport.h"
#include "platform/common/PointerGesture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class EngineContext;
} // namespace engine

namespace game {
class FSMManager;
class GameManager;
} // namespace game

namespace platform {

/// Plays chapters one after the other through the game's own flow, as a player who presses the way on
/// of every end screen through the pointer, at the button's screen point. A chapter still running after
/// the time limit (counted in real frame time, so a pause cannot hold it) is reported as unfinished and
/// started again. Before a fight it presses Play on the preparation screen when nobody else plays (a bot
/// given as the hook plays that screen itself). When a screen offers nothing pressable that leads on
/// for c_StuckSeconds, the run stops and its last chapter is reported with the phase "STUCK" and the
/// name of that screen.
///
/// The headless runner calls Run; the window calls BeforeFrame and AfterFrame around each of its frames
/// until IsDone.
class ChapterRunner {
public:
    /// Runs before every frame (a player setting the pointer), when given.
    using BeforeFrameHook = std::function<void()>;

    static constexpr double c_StuckSeconds = 10.0;
    static constexpr const char* c_StuckPhase = "STUCK";

    ChapterRunner(engine::EngineContext& _Context, int _Chapters, double _MaxSeconds,
                  BeforeFrameHook _BeforeFrame = {});

    /// Runs frames at the fixed step until the chapters are played or the run is stuck; returns one
    /// report per chapter.
    std::vector<ChapterReport> Run(engine::Engine& _Engine);

    /// Sets the pointer for the frame about to run: the hook's player, then a press on an end screen.
    void BeforeFrame();
    /// Looks at the frame that just ran: a chapter that started, ended or ran out of time.
    void AfterFrame();
    bool IsDone() const { return m_Stuck || static_cast<int>(m_Reports.size()) >= m_Chapters; }
    bool IsStuck() const { return m_Stuck; }
    const std::vector<ChapterReport>& GetReports() const { return m_Reports; }

private:
    void BeginChapter(int _GameManagerId);
    ChapterReport Report(const char* _Phase) const;
    /// While no chapter is on: presses the shown end screen's way on, or counts the time without one.
    void LookForWayOn();
    /// On the preparation screen: presses the way into the fight when nobody else plays, or counts the
    /// time without one.
    void LookForWayIn();
    /// Moves the pointer along the runner's own press; false when there is none.
    bool StepPress();
    void ReportStuck(const std::string& _Screen);
    /// The manager the handle keeps, or, once a scene load has destroyed it, the loaded scene's own one
    /// (kept in its turn): the chapter manager and the phase machine are asked around every frame.
    template <class Manager>
    static Manager* KeptOrFound(engine::Ref<Manager>& _Kept) {
        if (Manager* kept = _Kept.Get()) {
            return kept;
        }
        _Kept = engine::Ref<Manager>(Manager::Instance());
        return _Kept.Get();
    }

    engine::EngineContext& m_Context;
    int m_Chapters;
    double m_MaxSeconds;
    BeforeFrameHook m_BeforeFrame;
    std::vector<ChapterReport> m_Reports;
    std::optional<PointerGesture> m_Press;
    int m_GameManagerId = 0;
    engine::Ref<game::GameManager> m_Game;
    engine::Ref<game::FSMManager> m_Phases;
    /// No chapter is being fought: before the first one, or after one was reported.
    bool m_Between = true;
    bool m_Stuck = false;
    double m_StartTime = 0.0;
    double m_StartRealTime = 0.0;
    long long m_StartFrame = 0;
    /// Real time when the current wait for a way on began.
    double m_WaitStart = 0.0;
};

} // namespace platform
