#pragma once

#include "platform/headless/ChapterReport.h"

#include <functional>
#include <vector>

namespace engine {
class Engine;
}

namespace platform {

/// Plays chapters one after the other through the game's own flow, as a player who presses continue on
/// every end screen (opening and collecting the chest when there is one). A chapter still running after
/// the time limit is reported as unfinished and started again.
class ChapterRunner {
public:
    /// Runs before every frame (a player setting the pointer), when given.
    using BeforeFrame = std::function<void()>;

    ChapterRunner(engine::Engine& _Engine, int _Chapters, double _MaxSeconds, BeforeFrame _BeforeFrame = {});

    /// Runs frames until the chapters are played; returns one report per chapter.
    std::vector<ChapterReport> Run();

private:
    /// Looks at the frame that just ran: a chapter that started, ended or ran out of time.
    void Observe();
    void BeginChapter(int _GameManagerId);
    ChapterReport Report(const char* _Phase) const;
    void PressContinue() const;

    engine::Engine& m_Engine;
    int m_Chapters;
    double m_MaxSeconds;
    BeforeFrame m_BeforeFrame;
    std::vector<ChapterReport> m_Reports;
    int m_GameManagerId = 0;
    bool m_Reported = false;
    double m_StartTime = 0.0;
    double m_StartUnscaledTime = 0.0;
    long long m_StartFrame = 0;
};

} // namespace platform
