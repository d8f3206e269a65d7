#pragma once

#include "platform/headless/ChapterReport.h"
#include "platform/headless/PointerGesture.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

/// Plays chapters one after the other through the game's own flow. At the end of each chapter a player
/// taps, through the pointer, whatever leads on: the chest's open button, its collect button once the
/// cards have landed, or the continue button. The runner taps them itself unless a player (the bot)
/// does. A chapter still running after the time limit is reported as unfinished and started again; an
/// end of chapter that offers nothing to press for a while is reported as "STUCK" and ends the run.
class ChapterRunner {
public:
    /// Runs before every frame (a player setting the pointer), when given.
    using BeforeFrame = std::function<void()>;

    /// Seconds of real time an end of chapter may go without anything to press: far longer than any
    /// fade or chest show.
    static constexpr double c_StuckSeconds = 30.0;

    ChapterRunner(engine::Engine& _Engine, int _Chapters, double _MaxSeconds, BeforeFrame _BeforeFrame = {},
                  bool _PressEndScreens = true);

    /// Runs frames until the chapters are played (or the run is stuck); returns one report per chapter.
    std::vector<ChapterReport> Run();

private:
    /// Looks at the frame that just ran: a chapter that started, ended or ran out of time.
    void Observe();
    void BeginChapter(int _GameManagerId);
    ChapterReport Report(const char* _Phase) const;
    /// At the end of a chapter: taps what leads on (when the runner presses) and watches for a screen
    /// with nothing to press.
    void WatchEndScreen();
    /// Sets the pointer of the runner's own tap for the frame about to run.
    void PressPointer();

    engine::Engine& m_Engine;
    int m_Chapters;
    double m_MaxSeconds;
    BeforeFrame m_BeforeFrame;
    bool m_PressEndScreens;
    std::vector<ChapterReport> m_Reports;
    int m_GameManagerId = 0;
    bool m_Reported = false;
    bool m_Stuck = false;
    double m_StartTime = 0.0;
    long long m_StartFrame = 0;
    double m_LastPressableTime = 0.0;
    std::optional<PointerGesture> m_Tap;
};

} // namespace platform
