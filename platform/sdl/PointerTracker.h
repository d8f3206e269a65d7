#pragma once

#include <SDL_events.h>

#include <glm/glm.hpp>

#include <cstdint>

namespace platform {

/// Sizes the pointer conversion needs: the window in SDL's points and its drawable in pixels (larger
/// under high DPI).
struct WindowMetrics {
    glm::ivec2 windowSize{1, 1};
    glm::ivec2 drawableSize{1, 1};
};

/// The pointer as the engine takes it for one frame.
struct PointerFrame {
    bool held = false;
    glm::vec2 position{0.f};
};

/// A point in window coordinates (points, origin top-left) as drawable pixels from the bottom-left.
glm::vec2 WindowPointToPixels(const glm::vec2& _Point, const WindowMetrics& _Metrics);
/// A touch position (0..1 across the window, origin top-left) as drawable pixels from the bottom-left.
glm::vec2 TouchPointToPixels(const glm::vec2& _Normalised, const WindowMetrics& _Metrics);

/// Turns SDL's mouse and touch events into the game's single pointer: the left mouse button, or the
/// first finger down (other fingers are ignored until it lifts; touch events SDL mirrors as mouse events
/// are ignored so one touch is not seen twice). A press and a release that both arrive before a frame
/// are held back so the frame sees the press and the next one the release: no tap is lost.
class PointerTracker {
public:
    void HandleEvent(const SDL_Event& _Event, const WindowMetrics& _Metrics);
    /// The pointer for the frame about to run.
    PointerFrame TakeFrame();

private:
    void Press(const glm::vec2& _Position);
    void Release(const glm::vec2& _Position);

    bool m_Held = false;
    glm::vec2 m_Position{0.f};
    /// A press came since the last frame was taken.
    bool m_PressedSinceFrame = false;
    /// The release of a press that no frame has seen yet, to report on the frame after it.
    bool m_ReleaseOwed = false;
    bool m_FingerDown = false;
    std::int64_t m_Finger = 0;
};

} // namespace platform
