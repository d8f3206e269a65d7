/*
 * Moves both clocks forward by one frame, applying the time scale to the scaled clock only.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(float _RealSeconds) {
    m_UnscaledDeltaTime = _RealSeconds;
    m_DeltaTime = _RealSeconds * m_TimeScale;
    m_UnscaledTime += m_UnscaledDeltaTime;
    m_Time += m_DeltaTime;
    ++m_FrameCount;
}

} // namespace engine
