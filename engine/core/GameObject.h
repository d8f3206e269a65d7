#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/Object.h"
#include "engine/core/SceneMemory.h"
#include "engine/core/Transform.h"

#include <memory>
#include <memory_resource>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class RectTransform;
class Scene;

/// A named thing in a scene: a transform and a list of components. It can be switched off (with all its
/// children) and put on a layer for physics rays. Created and destroyed through its scene.
class GameObject : public Object {
public:
    /// An object under the parent (nullptr for the scene root), at the parent's origin. The name is
    /// taken over: a short one is copied once, not at every step down from the scene.
    GameObject(Scene& _Scene, std::string&& _Name, Transform* _Parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string _Name) { m_Name = std::move(_Name); }
    Scene& GetScene() const { return m_Scene; }
    /// A part of the object: found without reading the object's memory.
    Transform& GetTransform() const { return const_cast<Transform&>(m_OwnTransform); }
    /// The interface rectangle, or nullptr for an object that is no interface element.
    RectTransform* GetRectTransform() const { return m_RectTransform; }
    /// Tells the scene when a change of this object can move an interface layout.
    void MarkLayoutChangedIfElement() const;
    /// Tells the scene of a move of this object when a layout places it: a layout reads the sizes of the
    /// elements, never their places, and only puts back those it sets.
    void MarkLayoutChangedIfPlaced() const;
    /// Tells the scene of a turn or a new scale of this object when a layout sets those too (a canvas
    /// fitted to the screen). A layout group places its children but never turns or scales them, so a
    /// pulsing or wobbling element in a row is no layout change.
    void MarkLayoutChangedIfFitted() const;
    /// A layout pass sets this object's place (a child of a layout group): from now on its moves count
    /// as layout changes.
    void SetPlacedByLayout() { m_OwnTransform.SetPlacedByLayout(); }
    /// A layout pass sets this object's place, rotation and scale (a canvas fitted to the screen).
    void SetFittedByLayout() { m_OwnTransform.SetFittedByLayout(); }

    int GetLayer() const { return m_Layer; }
    void SetLayer(int _Layer);

    bool IsActiveSelf() const { return m_ActiveSelf; }
    /// Active, and so are all its parents (kept up to date on every change, never walked).
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool _Active);
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    /// Creates a component; its Awake and OnEnable run now when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... _Args) {
        Owned<T> component = Memory().template Make<T>(*this, std::forward<Args>(_Args)...);
        T& added = *component;
        m_Components.push_back(std::move(component));
        OnComponentAdded(added, ConcreteClassId<T>());
        return added;
    }

    /// The first component of that class (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_Components) {
            if (!component->m_PendingDestroy && IsA<T>(*component)) {
                return CastTo<T>(*component);
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : m_Components) {
            if (!component->m_PendingDestroy && IsA<T>(*component)) {
                found.push_back(CastTo<T>(*component));
            }
        }
        return found;
    }

    /// Whether the component is a T, asked of its class once per scene.
    template <class T>
    static bool IsA(Component& _Component) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return true;
        } else if (_Component.m_Class == nullptr) {
            return dynamic_cast<T*>(&_Component) != nullptr;
        } else {
            return _Component.m_Class->Is<T>(_Component);
        }
    }

    /// The component as a T, which it is.
    template <class T>
    static T* CastTo(Component& _Component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(&_Component);
        } else {
            return dynamic_cast<T*>(&_Component);
        }
    }

    /// The first component of that class on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool _IncludeInactive = false) const {
        if (!_IncludeInactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : m_OwnTransform.GetChildren()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(_IncludeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Every component of that class on this object and below it, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool _IncludeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, _IncludeInactive);
        return found;
    }

    /// The components in the order they were added, the transform first.
    const std::pmr::vector<Owned<Component>>& GetAllComponents() const { return m_Components; }

private:
    friend class Scene;
    friend class Transform;
    friend class RectTransform;

    template <class T>
    void CollectInChildren(std::vector<T*>& _Found, bool _IncludeInactive) const {
        if (!_IncludeInactive && !IsActiveInHierarchy()) {
            return;
        }
        for (T* component : GetComponents<T>()) {
            _Found.push_back(component);
        }
        for (const Transform* child : m_OwnTransform.GetChildren()) {
            child->GetGameObject().CollectInChildren(_Found, _IncludeInactive);
        }
    }

    /// The scene's memory, where the components are made.
    SceneMemory& Memory() const;
    /// _ClassId is the ConcreteClassId of the component's own class.
    void OnComponentAdded(Component& _Component, int _ClassId);
    /// Recomputes the active-in-hierarchy flags of this object and the objects below it; true when this
    /// object's flag changed, which also makes the next SetActive of this object walk its branch.
    bool RefreshActiveInHierarchy();
    /// The same without noting the walk due: for the objects below the one whose flag is refreshed.
    bool RefreshBranchActivity();
    /// Calls OnEnable or OnDisable on this object and its children after an activity change.
    void PropagateActivity();
    /// Whether a walk over this object, whose flag has not changed since the last one, would do
    /// nothing. It would wake or enable nothing in a branch that stays on, nor switch off anything in a
    /// branch that stays off: those steps ran with the change itself. Only sequences started in a branch
    /// while it was off are stopped by such a walk, and one that a step calls from inside another walk
    /// sees that walk half done, so those two cases still walk.
    bool UnchangedWalkDoesNothing() const;

    Scene& m_Scene;
    std::string m_Name;
    /// Every object has a transform, so it lives inside the object; the component list holds it first
    /// without owning it.
    Transform m_OwnTransform;
    RectTransform* m_RectTransform = nullptr;
    /// Kept in the scene's memory, as the components are.
    std::pmr::vector<Owned<Component>> m_Components;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_PendingDestroy = false;
    /// The flag changed (under a new parent) and no walk has told the components yet.
    bool m_ActivityWalkDue = false;
};

} // namespace engine
