#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The single pointer of the game (the mouse's left button or one finger) as seen during this frame.
/// The platform reports where the pointer is and whether it is held; the engine derives the press and
/// the release of the frame from that.
class Input {
public:
    /// Called by the platform (or a test, or the bot) before the frame runs.
    void SetPointer(bool _Held, const glm::vec2& _ScreenPosition);

    /// Whether the pointer went down during this frame.
    bool GetPointerDown() const { return m_Down; }
    /// Whether the pointer went up during this frame.
    bool GetPointerUp() const { return m_Up; }
    bool GetPointerHeld() const { return m_Held; }
    /// Pixels from the bottom-left corner of the screen.
    const glm::vec2& GetPointerPosition() const { return m_Position; }

    bool IsMultiTouchEnabled() const { return m_MultiTouch; }
    void SetMultiTouchEnabled(bool _Enabled) { m_MultiTouch = _Enabled; }

    /// Turns the reported state into this frame's press and release.
    void BeginFrame();

private:
    bool m_ReportedHeld = false;
    bool m_Held = false;
    bool m_Down = false;
    bool m_Up = false;
    glm::vec2 m_Position{0.f};
    bool m_MultiTouch = true;
};

} // namespace engine
