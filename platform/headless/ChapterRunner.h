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

/// Plays chapters one after the other through the game's own flow, as a player who presses continue on
/// every end screen (opening and collecting the chest when there is one) and, when nobody else plays,
/// Play on the preparation screen through the pointer. A chapter still running after the time limit is
/// reported as unfinished and started again; a preparation screen that offers no way into the fight for
/// a while is reported as "STUCK" and ends the run.
class ChapterRunner {
public:
    /// Runs before every frame (a player setting the pointer), when given.
    using BeforeFrame = std::function<void()>;

    ChapterRunner(engine::Engine& _Engine, int _Chapters, double _MaxSeconds, BeforeFrame _BeforeFrame = {});

    /// Seconds of game time a preparation screen may go without a pressable way into the fight before
    /// the chapter is reported as "STUCK".
    static constexpr double c_StuckSeconds = 10.0;

    /// Runs frames until the chapters are played; returns one report per chapter.
    std::vector<ChapterReport> Run();

private:
    /// Looks at the frame that just ran: a chapter that started, ended or ran out of time.
    void Observe();
    void BeginChapter(int _GameManagerId);
    ChapterReport Report(const char* _Phase) const;
    void PressContinue() const;
    /// On the preparation screen: taps Play when nobody else plays, and tells whether the screen has
    /// offered no way in for too long.
    bool WatchPreparation();

    engine::Engine& m_Engine;
    int m_Chapters;
    double m_MaxSeconds;
    BeforeFrame m_BeforeFrame;
    std::vector<ChapterReport> m_Reports;
    int m_GameManagerId = 0;
    bool m_Reported = false;
    double m_StartTime = 0.0;
    long long m_StartFrame = 0;
    /// Game time since which the preparation screen has offered no way in, if it has not.
    std::optional<double> m_BlockedSince;
    std::optional<PointerGesture> m_Gesture;
    bool m_Stuck = false;
};

} // namespace platform
