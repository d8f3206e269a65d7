/*
 * Needs one call before each frame, since its own count, from 0, decides which recorded events are
 * due.
 */
#include "platform/common/ReplayPlayer.h"

#include "engine/input/Input.h"

namespace platform {

void ReplayPlayer::BeforeFrame(engine::Input& _Input) {
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= m_Frame) {
        _Input.SetPointer(m_Events[m_Next].held, m_Events[m_Next].position);
        ++m_Next;
    }
    ++m_Frame;
}

} // namespace platform
