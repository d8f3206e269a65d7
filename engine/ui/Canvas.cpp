/*
 * Keeps canvases fitted to the screen and lays out again the parts of the interface that changed.
 * Changes are marked on the scene; a refresh first distributes them to the canvases above the
 * changed objects, then reduces its own canvas's list to separate branches and runs a
 * children-first pass on each. The scene's layout version tells a canvas whether there is anything
 * new to distribute, so a quiet frame ends early.
 */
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
    // Marking the canvas's own object makes its whole rectangle the changed branch, which is what
    // leads the next refresh to compute the scale again.
    GetScene().MarkLayoutChanged(GetGameObject());
}

// Blends the two ratios as powers of two. A 540×1920 screen against 1080×1920 gives -1 by width
// and 0 by height; match 0.5 blends them to -0.5, a scale of about 0.71. A reference side of zero
// or less has no usable logarithm, so the scale is then 1.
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
    Scene& scene = GetScene();
    if (scene.GetLayoutVersion() != m_SharedAt) {
        ShareLayoutChanges(scene);
        // Stored before the pass runs, so changes marked by the pass itself show up as a newer
        // version at the next refresh.
        m_SharedAt = scene.GetLayoutVersion();
    }
    // The first pass, a change without a known place and a resized screen each call for the whole
    // canvas; otherwise the listed changes decide.
    const bool everything = !m_LaidOut || m_ChangedEverywhere || screenSize != m_LaidOutScreen;
    // A pass over an unchanged interface would only repeat the last one. A pass that changes something
    // marks what it changed, so the layout runs again until it settles.
    if (!everything && m_Changes.empty()) {
        return;
    }
    m_LaidOut = true;
    m_LaidOutScreen = screenSize;
    RectTransform& rect = EnsureRectTransform(GetGameObject());
    std::vector<RectTransform*> branches =
        everything ? std::vector<RectTransform*>{&rect} : ChangedBranches();
    m_Changes.clear();
    m_ChangedEverywhere = false;
    // Only a change of the screen or of the canvas itself can move the canvas's own fit.
    if (m_Mode == Mode::ScreenOverlay && branches.size() == 1 && branches.front() == &rect) {
        // A change on the canvas itself yields its rectangle as the only branch, because the other
        // branches lie inside it and are dropped.
        FitToScreen(rect);
    }
    for (RectTransform* branch : branches) {
        RunLayoutPass(*branch);
    }
}

std::vector<RectTransform*> Canvas::ChangedBranches() const {
    std::vector<RectTransform*> branches;
    for (const Ref<const GameObject>& change : m_Changes) {
        const GameObject* object = change.Get();
        RectTransform* branch = object != nullptr ? LayoutBranchOf(*object, GetGameObject()) : nullptr;
        if (branch == nullptr) {
            continue;
        }
        // Branches never cross: one lies inside the other or they are apart.
        const Transform& inner = branch->GetTransform();
        // A branch inside one already kept is covered by that one's pass.
        if (std::any_of(branches.begin(), branches.end(), [&inner](const RectTransform* _Kept) {
                return inner.IsChildOf(_Kept->GetTransform());
            })) {
            continue;
        }
        // The reverse case: a wider branch found later replaces the narrower ones inside it, so
        // the order of the changes does not matter.
        std::erase_if(branches, [&inner](const RectTransform* _Kept) {
            return _Kept->GetTransform().IsChildOf(inner);
        });
        branches.push_back(branch);
    }
    return branches;
}

// Climbs for as long as the parent has a layout group, enabled or not. For a label in a row, in a
// column, in a plain panel, the branch is the column: the panel has no group, so the climb ends
// there.
RectTransform* LayoutBranchOf(const GameObject& _Changed, const GameObject& _Canvas) {
    const GameObject* branch = &_Changed;
    while (branch != &_Canvas) {
        const Transform* parent = branch->GetTransform().GetParent();
        if (parent == nullptr || parent->GetGameObject().GetComponent<LayoutGroup>() == nullptr) {
            break;
        }
        branch = &parent->GetGameObject();
    }
    // The pass goes down through active elements only.
    for (const GameObject* at = branch; at != &_Canvas;) {
        const Transform* parent = at->GetTransform().GetParent();
        // Running out of parents means the object is not below this canvas. The check starts at
        // the branch rather than at the changed object, so an element just switched off still gets
        // its row laid out again.
        if (parent == nullptr || RectOf(*at) == nullptr || !at->IsActiveSelf()) {
            return nullptr;
        }
        at = &parent->GetGameObject();
    }
    return RectOf(*branch);
}

void ShareLayoutChanges(Scene& _Scene) {
    bool everywhere = false;
    const std::vector<Ref<const GameObject>> changes = _Scene.TakeLayoutChanges(everywhere);
    if (!everywhere && changes.empty()) {
        return;
    }
    // Every canvas above a changed object lays it out, switched off or not.
    for (Canvas* canvas : _Scene.FindObjectsOfType<Canvas>(true)) {
        // Combined with the old value, since a canvas that has not refreshed yet may still hold an
        // earlier request.
        canvas->m_ChangedEverywhere = canvas->m_ChangedEverywhere || everywhere;
        const Transform& top = canvas->GetTransform();
        for (const Ref<const GameObject>& change : changes) {
            const GameObject* object = change.Get();
            // References that no longer resolve are skipped. Comparing with the last entry alone
            // drops a run of marks on one object cheaply; marks that alternate between objects can
            // still repeat in the list.
            if (object != nullptr && object->GetTransform().IsChildOf(top) &&
                (canvas->m_Changes.empty() || !(canvas->m_Changes.back() == change))) {
                canvas->m_Changes.push_back(change);
            }
        }
    }
}

void Canvas::FitToScreen(RectTransform& _Rect) {
    const ScreenSize screen = CurrentContext().screen;
    m_ScaleFactor = ScaleFactorFor(screen, m_ReferenceResolution, m_Match);
    GetGameObject().SetFittedByLayout();
    Transform& transform = GetTransform();
    transform.SetLocalRotation(glm::identity<glm::quat>());
    transform.SetLocalScale(glm::vec3(m_ScaleFactor, m_ScaleFactor, 1.f));
    transform.SetLocalPosition(
        {static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f, 0.f});
    // With the pivot in the middle and the position at half the screen, the rectangle spans the
    // screen from edge to edge.
    _Rect.SetPivot(glm::vec2(0.5f));
    // Dividing by the scale turns pixels into reference units: a 540×960 screen at scale 0.5 gives
    // a 1080×1920 rectangle.
    const glm::vec2 size =
        glm::vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / m_ScaleFactor;
    if (_Rect.GetSizeDelta() != size) {
        _Rect.SetSizeDelta(size);
    }
}

// Goes down first because a parent's fitter and group work from sizes its children must already
// have. A child without a rectangle, or switched off, is skipped with everything below it. The
// root's own activity is not tested here; LayoutBranchOf has done so for changed branches.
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
        // A component about to be destroyed must not take the place of one that stays.
        if (component.IsPendingDestroy()) {
            continue;
        }
        if (fitter == nullptr && GameObject::IsA<ContentSizeFitter>(component)) {
            fitter = GameObject::CastTo<ContentSizeFitter>(component);
        } else if (group == nullptr && GameObject::IsA<LayoutGroup>(component)) {
            group = GameObject::CastTo<LayoutGroup>(component);
        }
    }
    // The fitter runs before the group, so the group arranges the children inside the final size.
    // A disabled first fitter or group is not replaced by a later one of its kind.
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
    // The sort must be stable: canvases of equal order keep the sequence in which the scene
    // returned them, so drawing and hit testing agree.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* _A, const Canvas* _B) {
        return _A->GetSortOrder() < _B->GetSortOrder();
    });
    return canvases;
}

} // namespace engine
