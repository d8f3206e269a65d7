#pragma once

#include "platform/common/Replay.h"
#include "platform/common/RunOptions.h"

namespace engine {
class EngineContext;
class Input;
struct ScreenSize;
} // namespace engine

namespace platform {

/// Keeps what a run needs to be replayed while it plays: made once the engine is set up and before the
/// scene starts (it takes the save the run starts from), then told of every frame that ran.
class ReplayRecorder {
public:
    ReplayRecorder(const engine::EngineContext& _Context, const RunOptions& _Options);

    /// Notes the pointer the frame that just ran was given, when it changed, and the screen of the first
    /// frame.
    void AfterFrame(const engine::Input& _Input, const engine::ScreenSize& _Screen);
    /// Frames run so far.
    long long GetFrameCount() const { return m_Frames; }

    /// The whole run so far.
    Replay GetReplay() const { return m_Replay; }
    /// The run's first _Chapters chapters, which ended on frame _LastFrame, watched from _WatchFrom.
    Replay GetChapters(int _Chapters, long long _LastFrame, long long _WatchFrom) const;

private:
    Replay m_Replay;
    long long m_Frames = 0;
};

} // namespace platform
