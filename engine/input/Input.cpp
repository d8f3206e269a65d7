/*
 * Derives press and release by comparing the latest reported state with the previous frame's.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::SetPointer(bool _Held, const glm::vec2& _ScreenPosition) {
    m_ReportedHeld = _Held;
    m_Position = _ScreenPosition;
}

void Input::BeginFrame() {
    m_Down = m_ReportedHeld && !m_Held;
    m_Up = !m_ReportedHeld && m_Held;
    // Updated last, because both tests above need the previous value.
    m_Held = m_ReportedHeld;
}

} // namespace engine
