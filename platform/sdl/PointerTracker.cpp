/*
 * Reduces mouse and touch events to one pointer position and a held state, in drawable pixels from
 * the bottom-left. HandleEvent feeds Press and Release as events arrive, and TakeFrame, called
 * once a frame, reads the state and uses up the flags that stretch a quick tap over two frames.
 */
#include "platform/sdl/PointerTracker.h"

#include <SDL_touch.h>

namespace platform {

glm::vec2 WindowPointToPixels(const glm::vec2& _Point, const WindowMetrics& _Metrics) {
    // The maximum avoids dividing by a zero window size. With an 800x600 window over 1600x1200
    // pixels the scale is 2, so point (100, 50) becomes (200, 1100) after the flip.
    const glm::vec2 scale =
        glm::vec2(_Metrics.drawableSize) / glm::vec2(glm::max(_Metrics.windowSize, glm::ivec2(1)));
    const glm::vec2 pixels = _Point * scale;
    return {pixels.x, static_cast<float>(_Metrics.drawableSize.y) - pixels.y};
}

glm::vec2 TouchPointToPixels(const glm::vec2& _Normalised, const WindowMetrics& _Metrics) {
    const glm::vec2 size(_Metrics.drawableSize);
    return {_Normalised.x * size.x, (1.f - _Normalised.y) * size.y};
}

void PointerTracker::HandleEvent(const SDL_Event& _Event, const WindowMetrics& _Metrics) {
    switch (_Event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (_Event.button.which == SDL_TOUCH_MOUSEID || _Event.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        if (_Event.type == SDL_MOUSEBUTTONDOWN) {
            Press(WindowPointToPixels({_Event.button.x, _Event.button.y}, _Metrics));
        } else {
            Release(WindowPointToPixels({_Event.button.x, _Event.button.y}, _Metrics));
        }
        return;
    case SDL_MOUSEMOTION:
        if (_Event.motion.which != SDL_TOUCH_MOUSEID && !m_FingerDown) {
            m_Position = WindowPointToPixels({_Event.motion.x, _Event.motion.y}, _Metrics);
        }
        return;
    case SDL_FINGERDOWN:
        // A finger is not taken while the mouse button is held, so it cannot move a drag already
        // under way.
        if (!m_FingerDown && !m_Held) {
            m_FingerDown = true;
            m_Finger = _Event.tfinger.fingerId;
            Press(TouchPointToPixels({_Event.tfinger.x, _Event.tfinger.y}, _Metrics));
        }
        return;
    case SDL_FINGERMOTION:
        if (m_FingerDown && _Event.tfinger.fingerId == m_Finger) {
            m_Position = TouchPointToPixels({_Event.tfinger.x, _Event.tfinger.y}, _Metrics);
        }
        return;
    case SDL_FINGERUP:
        if (m_FingerDown && _Event.tfinger.fingerId == m_Finger) {
            m_FingerDown = false;
            Release(TouchPointToPixels({_Event.tfinger.x, _Event.tfinger.y}, _Metrics));
        }
        return;
    default:
        return;
    }
}

PointerFrame PointerTracker::TakeFrame() {
    // For a press and release between two frames, the first call skips this branch, returns held
    // and clears m_PressedSinceFrame; the second enters it and returns not held.
    if (m_ReleaseOwed && !m_PressedSinceFrame) {
        // The frame before saw the press of a quick tap; this one sees its release.
        m_ReleaseOwed = false;
        return {false, m_Position};
    }
    const bool held = m_Held || m_PressedSinceFrame;
    m_PressedSinceFrame = false;
    return {held, m_Position};
}

void PointerTracker::Press(const glm::vec2& _Position) {
    m_Held = true;
    m_Position = _Position;
    m_PressedSinceFrame = true;
    m_ReleaseOwed = false;
}

void PointerTracker::Release(const glm::vec2& _Position) {
    m_Held = false;
    m_Position = _Position;
    // If a frame has already seen the press, m_Held alone reports the release.
    if (m_PressedSinceFrame) {
        m_ReleaseOwed = true;
    }
}

} // namespace platform
