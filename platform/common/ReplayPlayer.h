#pragma once

#include "platform/common/Replay.h"

#include <vector>

namespace engine {
class Input;
}

namespace platform {

/// Plays a replay's pointer events back: sets the pointer before each frame as it was recorded.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::vector<ReplayEvent> _Events) : m_Events(std::move(_Events)) {}

    void BeforeFrame(engine::Input& _Input);

private:
    std::vector<ReplayEvent> m_Events;
    std::size_t m_Next = 0;
    long long m_Frame = 0;
};

} // namespace platform
