/*
 * Turns pointer input into presses, drags and clicks on interface elements. A screen point is
 * first resolved to the topmost graphic that catches rays, then to the nearest enabled selectable
 * on that graphic's object or above it. The update remembers the element that was pressed and
 * resolves the point again on release, so both ends of a click follow the same rules.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// An object's own graphics come before those of its children, so children are drawn over their
// parent. TopmostCatching walks exactly the reverse of this order; a change to one needs the same
// change in the other, or presses stop matching the picture.
void CollectGraphics(const GameObject& _Object, std::vector<Graphic*>& _Out) {
    if (!_Object.IsActiveSelf()) {
        return;
    }
    for (Graphic* graphic : _Object.GetComponents<Graphic>()) {
        _Out.push_back(graphic);
    }
    for (const Transform* child : _Object.GetTransform().GetChildren()) {
        CollectGraphics(child->GetGameObject(), _Out);
    }
}

/// The last graphic in drawing order below the object (itself included) that catches rays at the point:
/// the children from the last, then the object's own graphics from the last.
Graphic* TopmostCatching(const GameObject& _Object, const glm::vec2& _ScreenPoint) {
    if (!_Object.IsActiveSelf()) {
        return nullptr;
    }
    const std::vector<Transform*>& children = _Object.GetTransform().GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Graphic* hit = TopmostCatching((*child)->GetGameObject(), _ScreenPoint)) {
            return hit;
        }
    }
    const auto& components = _Object.GetAllComponents();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component& component = **it;
        if (component.IsPendingDestroy() || !GameObject::IsA<Graphic>(component)) {
            continue;
        }
        if (Graphic* graphic = GameObject::CastTo<Graphic>(component); graphic->CatchesRayAt(_ScreenPoint)) {
            return graphic;
        }
    }
    return nullptr;
}

} // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : ActiveCanvasesInOrder()) {
        CollectGraphics(canvas->GetGameObject(), graphics);
    }
    return graphics;
}

Graphic* EventSystem::RaycastTopmost(const glm::vec2& _ScreenPoint) {
    const std::vector<Canvas*> canvases = ActiveCanvasesInOrder();
    for (Canvas* canvas : canvases) {
        // Hit tests read rectangles, so pending layout changes are applied first on each canvas.
        canvas->RefreshLayout();
    }
    // The graphics in drawing order from the top, without collecting them: the first that catches wins.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (Graphic* hit = TopmostCatching((*canvas)->GetGameObject(), _ScreenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

Selectable* EventSystem::FindPressTarget(const glm::vec2& _ScreenPoint) {
    // Only the topmost graphic is considered: if nothing on it or above it is selectable, the
    // press finds no target, even with a button underneath.
    const Graphic* hit = RaycastTopmost(_ScreenPoint);
    for (const Transform* current = hit != nullptr ? &hit->GetTransform() : nullptr; current != nullptr;
         current = current->GetParent()) {
        for (Selectable* selectable : current->GetGameObject().GetComponents<Selectable>()) {
            // A disabled selectable is passed over in favour of one further up, while an enabled
            // one that is not interactable is still returned and so holds the press.
            if (selectable->IsEnabled()) {
                return selectable;
            }
        }
    }
    return nullptr;
}

void EventSystem::Update() {
    const Input& input = CurrentContext().input;
    if (input.GetPointerDown()) {
        Selectable* target = FindPressTarget(input.GetPointerPosition());
        // Stored even when null or not interactable, which replaces any earlier press.
        m_Pressed = Ref<Selectable>(target);
        if (target != nullptr && target->IsInteractable()) {
            target->OnPointerDown();
        }
    }
    // Includes the release frame, so the element gets the final position before its click. The
    // reference is read again because OnPointerDown may have run just before.
    if (Selectable* pressed = m_Pressed.Get();
        pressed != nullptr && (input.GetPointerHeld() || input.GetPointerUp()) && pressed->IsInteractable()) {
        pressed->OnPointerHeld(input.GetPointerPosition());
    }
    if (input.GetPointerUp()) {
        Selectable* pressed = m_Pressed.Get();
        // Cleared before the click is sent, so GetPressed already returns nullptr inside the
        // handler.
        m_Pressed = nullptr;
        if (pressed != nullptr && pressed == FindPressTarget(input.GetPointerPosition()) &&
            pressed->IsInteractable()) {
            pressed->OnPointerClick();
        }
    }
}

} // namespace engine
