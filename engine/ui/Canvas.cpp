#include "engine/ui/Canvas.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetMatchWidthOrHeight(float _Match) {
    m_Match = std::clamp(_Match, 0.f, 1.f);
    GetScene().MarkLayoutChanged();
}

float Canvas::ScaleFactorFor(const ScreenSize& _Screen, const glm::vec2& _Reference, float _Match) {
    if (_Reference.x <= 0.f || _Reference.y <= 0.f) {
        return 1.f;
    }
    // A minimised window still gives a finite, positive scale.
    const float width = std::max(static_cast<float>(_Screen.width), 1.f);
    const float height = std::max(static_cast<float>(_Screen.height), 1.f);
    const float byWidth = std::log2(width / _Reference.x);
    const float byHeight = std::log2(height / _Reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * std::clamp(_Match, 0.f, 1.f));
}

void Canvas::Awake() {
    RefreshLayout();
}

void Canvas::LateUpdate() {
    RefreshLayout();
}

void Canvas::RefreshLayout() {
    const ScreenSize& screen = CurrentContext().screen;
    const glm::ivec2 screenSize{screen.width, screen.height};
    const std::uint64_t version = GetScene().GetLayoutVersion();
    // A pass over an unchanged interface would only repeat the last one. A pass that changes something
    // counts as a change itself, so the layout runs again until it settles.
    if (m_LaidOut && version == m_LaidOutAt && screenSize == m_LaidOutScreen) {
        return;
    }
    m_LaidOut = true;
    m_LaidOutAt = version;
    m_LaidOutScreen = screenSize;
    RectTransform& rect = EnsureRectTransform(GetGameObject());
    if (m_Mode == Mode::ScreenOverlay) {
        FitToScreen(rect);
    }
    RunLayoutPass(rect);
}

void Canvas::FitToScreen(RectTransform& _Rect) {
    const ScreenSize screen = CurrentContext().screen;
    m_ScaleFactor = ScaleFactorFor(screen, m_ReferenceResolution, m_Match);
    GetGameObject().SetPlacedByLayout();
    Transform& transform = GetTransform();
    transform.SetLocalRotation(glm::identity<glm::quat>());
    transform.SetLocalScale(glm::vec3(m_ScaleFactor, m_ScaleFactor, 1.f));
    transform.SetLocalPosition(
        {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f, 0.f});
    _Rect.SetPivot(glm::vec2(0.5f));
    const glm::vec2 size =
        glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / m_ScaleFactor;
    if (_Rect.GetSizeDelta() != size) {
        _Rect.SetSizeDelta(size);
    }
}

void RunLayoutPass(RectTransform& _Root) {
    for (Transform* child : _Root.GetTransform().GetChildren()) {
        GameObject& object = child->GetGameObject();
        if (RectTransform* rect = RectOf(object); rect != nullptr && object.IsActiveSelf()) {
            RunLayoutPass(*rect);
        }
    }
    // The first fitter and the first layout group of the object, found in one look at its components.
    ContentSizeFitter* fitter = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& owned : _Root.GetGameObject().GetAllComponents()) {
        Component& component = *owned;
        if (component.IsPendingDestroy()) {
            continue;
        }
        if (fitter == nullptr && GameObject::IsA<ContentSizeFitter>(component)) {
            fitter = GameObject::CastTo<ContentSizeFitter>(component);
        } else if (group == nullptr && GameObject::IsA<LayoutGroup>(component)) {
            group = GameObject::CastTo<LayoutGroup>(component);
        }
    }
    if (fitter != nullptr && fitter->IsEnabled()) {
        fitter->Apply();
    }
    if (group != nullptr && group->IsEnabled()) {
        group->Apply();
    }
}

std::vector<Canvas*> ActiveCanvasesInOrder() {
    Scene* scene = CurrentContext().GetScene();
    if (scene == nullptr) {
        return {};
    }
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene->FindObjectsOfType<Canvas>()) {
        if (canvas->IsEnabled()) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* _A, const Canvas* _B) {
        return _A->GetSortOrder() < _B->GetSortOrder();
    });
    return canvases;
}

} // namespace engine
