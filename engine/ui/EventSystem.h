#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Graphic;
class Selectable;

/// Sends the pointer to the interface. Each frame it reads the current context's input: when the
/// pointer goes down it finds the topmost graphic that catches rays at that point (canvases in sort
/// order, and within a canvas later elements of the hierarchy on top) and the element that reacts to
/// presses on it or above it; while the press is held that element is told where the pointer is (a
/// drag), and when the pointer comes up on that same element, the element is clicked.
/// A graphic under a canvas group that does not block rays lets the press through to what lies below;
/// an element under a group that is not interactable catches the press but does not react.
class EventSystem : public Component {
public:
    explicit EventSystem(GameObject& _Owner) : Component(_Owner) {}

    /// The topmost graphic catching rays at the screen point, or nullptr.
    static Graphic* RaycastTopmost(const glm::vec2& _ScreenPoint);
    /// The element that would react to a press at the screen point (interactable or not), or nullptr.
    static Selectable* FindPressTarget(const glm::vec2& _ScreenPoint);
    /// Whether a press at the point lands on the interface rather than on the world below it.
    static bool IsOverInterface(const glm::vec2& _ScreenPoint) {
        return RaycastTopmost(_ScreenPoint) != nullptr;
    }

    /// The element the pointer went down on and has not yet come up from.
    Selectable* GetPressed() const { return m_Pressed.Get(); }

protected:
    void Update() override;

private:
    Ref<Selectable> m_Pressed;
};

/// Every graphic of the active canvases in drawing order: the last one is drawn on top.
std::vector<Graphic*> GraphicsInDrawOrder();

} // namespace engine
