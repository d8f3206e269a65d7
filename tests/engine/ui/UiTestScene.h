#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>
#include <string>

namespace engine::testing {

/// A headless engine with an empty scene, a 540×960 screen and helpers to build interface elements and
/// to tap the pointer.
class UiTestScene {
public:
    UiTestScene() {
        m_Engine.Context().scenes.Register("Ui", [](Scene&) {});
        m_Engine.Context().LoadSceneNow("Ui");
    }

    Engine& GetEngine() { return m_Engine; }
    Scene& GetScene() { return *m_Engine.GetScene(); }

    /// An overlay canvas (reference 1080×1920) with an event system.
    GameObject& AddCanvas(int _SortOrder = 0) {
        GameObject& object = GetScene().CreateGameObject("Canvas");
        EnsureRectTransform(object);
        object.AddComponent<Canvas>().SetSortOrder(_SortOrder);
        if (GetScene().FindObjectOfType<EventSystem>() == nullptr) {
            object.AddComponent<EventSystem>();
        }
        return object;
    }

    /// An element with fixed anchors at the parent's centre.
    GameObject& AddElement(const std::string& _Name, GameObject& _Parent, const glm::vec2& _Size,
                           const glm::vec2& _Position = glm::vec2(0.f)) {
        GameObject& object = GetScene().CreateGameObject(_Name, &_Parent.GetTransform());
        RectTransform& rect = EnsureRectTransform(object);
        rect.SetSizeDelta(_Size);
        rect.SetAnchoredPosition(_Position);
        return object;
    }

    /// Presses and releases the pointer at the screen point over two frames.
    void Tap(const glm::vec2& _ScreenPoint) {
        m_Engine.Context().input.SetPointer(true, _ScreenPoint);
        m_Engine.StepFrames(1);
        m_Engine.Context().input.SetPointer(false, _ScreenPoint);
        m_Engine.StepFrames(1);
    }

private:
    Engine m_Engine;
};

} // namespace engine::testing
