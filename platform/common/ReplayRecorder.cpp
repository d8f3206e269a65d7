/*
 * Collects a run while it is played: the constructor notes how it starts, AfterFrame adds an event
 * when the pointer changed, and GetChapters gives a shortened copy. It must be made before the
 * first frame, as the save is taken from the store as it stands then, and AfterFrame must run once
 * per frame, as its count numbers the events.
 */
#include "platform/common/ReplayRecorder.h"

#include "engine/core/EngineContext.h"
#include "engine/geometry/Projection.h"
#include "engine/input/Input.h"
#include "platform/common/GameVersion.h"

#include <algorithm>

namespace platform {

ReplayRecorder::ReplayRecorder(const engine::EngineContext& _Context, const RunOptions& _Options) {
    m_Replay.version = c_GameVersion;
    m_Replay.contentHash = ContentHash(_Options.contentDir);
    m_Replay.seed = _Options.seed;
    m_Replay.scene = _Options.scene;
    m_Replay.frames = _Options.frames;
    m_Replay.chapters = _Options.chapters;
    m_Replay.maxSeconds = _Options.maxSeconds;
    if (const engine::PreferenceStore* store = _Context.GetPreferences()) {
        m_Replay.startSave = store->GetValues();
    }
}

void ReplayRecorder::AfterFrame(const engine::Input& _Input, const engine::ScreenSize& _Screen) {
    if (m_Frames == 0) {
        m_Replay.screenWidth = _Screen.width;
        m_Replay.screenHeight = _Screen.height;
    }
    // After a frame the input still holds what it was given before it.
    const ReplayEvent now{m_Frames, _Input.GetPointerHeld(), _Input.GetPointerPosition()};
    // Until the first event the pointer counts as released at (0, 0), the same as a default
    // ReplayEvent.
    const bool changed = m_Replay.events.empty() ? (now.held || now.position != glm::vec2(0.f))
                                                 : (now.held != m_Replay.events.back().held ||
                                                    now.position != m_Replay.events.back().position);
    if (changed) {
        m_Replay.events.push_back(now);
    }
    ++m_Frames;
}

Replay ReplayRecorder::GetChapters(int _Chapters, long long _LastFrame, long long _WatchFrom) const {
    Replay replay = m_Replay;
    replay.chapters = _Chapters;
    replay.watchFrom = _WatchFrom;
    const auto after =
        std::find_if(replay.events.begin(), replay.events.end(),
                     [_LastFrame](const ReplayEvent& _Event) { return _Event.frame > _LastFrame; });
    // Events are in frame order: with events on 3, 8 and 12 and a last frame of 8, only 12 goes.
    replay.events.erase(after, replay.events.end());
    return replay;
}

} // namespace platform
