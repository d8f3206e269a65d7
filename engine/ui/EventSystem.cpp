#include "engine/ui/EventSystem.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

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

} // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : ActiveCanvasesInOrder()) {
        CollectGraphics(canvas->GetGameObject(), graphics);
    }
    return graphics;
}

Graphic* EventSystem::RaycastTopmost(const glm::vec2& _ScreenPoint) {
    for (Canvas* canvas : ActiveCanvasesInOrder()) {
        canvas->RefreshLayout();
    }
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if ((*it)->CatchesRayAt(_ScreenPoint)) {
            return *it;
        }
    }
    return nullptr;
}

Selectable* EventSystem::FindPressTarget(const glm::vec2& _ScreenPoint) {
    const Graphic* hit = RaycastTopmost(_ScreenPoint);
    for (const Transform* current = hit != nullptr ? &hit->GetTransform() : nullptr; current != nullptr;
         current = current->GetParent()) {
        for (Selectable* selectable : current->GetGameObject().GetComponents<Selectable>()) {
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
        m_Pressed = Ref<Selectable>(target);
        if (target != nullptr && target->IsInteractable()) {
            target->OnPointerDown();
        }
    }
    if (Selectable* pressed = m_Pressed.Get();
        pressed != nullptr && (input.GetPointerHeld() || input.GetPointerUp()) && pressed->IsInteractable()) {
        pressed->OnPointerHeld(input.GetPointerPosition());
    }
    if (input.GetPointerUp()) {
        Selectable* pressed = m_Pressed.Get();
        m_Pressed = nullptr;
        if (pressed != nullptr && pressed == FindPressTarget(input.GetPointerPosition()) &&
            pressed->IsInteractable()) {
            pressed->OnPointerClick();
        }
    }
}

} // namespace engine
