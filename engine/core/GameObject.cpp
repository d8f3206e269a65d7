#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace engine {

namespace {

/// Room for the transform and one more component (a renderer, a collider), which most objects have.
constexpr std::size_t c_UsualComponentCount = 2;
/// Children an activity change walks without copying their list to the heap.
constexpr std::size_t c_ShortChildList = 16;

} // namespace

GameObject::GameObject(Scene& _Scene, std::string&& _Name, Transform* _Parent)
    : m_Scene(_Scene), m_Name(std::move(_Name)), m_OwnTransform(*this), m_Components(&_Scene.Memory()) {
    // Made under its parent, the object is as active as the parent from the start, and its transform
    // wakes only once it is, as any component added to an object already there does.
    if (_Parent != nullptr) {
        m_OwnTransform.AttachTo(*_Parent);
        m_ActiveInHierarchy = _Parent->GetGameObject().IsActiveInHierarchy();
    }
    m_Components.reserve(c_UsualComponentCount);
    m_Components.emplace_back(&m_OwnTransform);
    // A transform has no steps of its own and the scene keeps it in no list: it takes its place in the
    // creation order and its flags, without the calls another component's arrival makes.
    m_OwnTransform.m_Class = &m_Scene.ClassOf(ConcreteClassId<Transform>());
    m_OwnTransform.m_Order = m_Scene.m_NextOrder++;
    m_OwnTransform.m_ObjectActive = m_ActiveInHierarchy;
    if (m_ActiveInHierarchy) {
        m_OwnTransform.m_Awoken = true;
        m_OwnTransform.m_Live = m_OwnTransform.m_Enabled;
    }
}

GameObject::~GameObject() {
    // The transform is a member: the list only points at it.
    static_cast<void>(m_Components.front().release());
}

SceneMemory& GameObject::Memory() const {
    return m_Scene.Memory();
}

bool GameObject::RefreshActiveInHierarchy() {
    const bool changed = RefreshBranchActivity();
    m_ActivityWalkDue = m_ActivityWalkDue || changed;
    return changed;
}

bool GameObject::RefreshBranchActivity() {
    const Transform* parent = m_OwnTransform.GetParent();
    const bool active = m_ActiveSelf && (parent == nullptr || parent->GetGameObject().m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) {
        return false;
    }
    m_ActiveInHierarchy = active;
    for (const auto& component : m_Components) {
        component->m_ObjectActive = active;
        if (active) {
            m_Scene.OnSwitchedOn(*component);
        }
    }
    // A child's flag follows from its own and its parent's, so an unchanged child has an unchanged
    // branch.
    for (Transform* child : m_OwnTransform.GetChildren()) {
        child->GetGameObject().RefreshBranchActivity();
    }
    return true;
}

void GameObject::MarkLayoutChangedIfElement() const {
    if (m_RectTransform != nullptr) {
        m_Scene.MarkLayoutChanged(*this);
    }
}

void GameObject::MarkLayoutChangedIfPlaced() const {
    if (m_OwnTransform.IsPlacedByLayout()) {
        m_Scene.MarkLayoutChanged(*this);
    }
}

void GameObject::MarkLayoutChangedIfFitted() const {
    if (m_OwnTransform.IsFittedByLayout()) {
        m_Scene.MarkLayoutChanged(*this);
    }
}

void GameObject::SetLayer(int _Layer) {
    if (_Layer != m_Layer) {
        m_Layer = _Layer;
        m_Scene.OnLayerChanged();
    }
}

void GameObject::SetActive(bool _Active) {
    if (m_ActiveSelf != _Active) {
        MarkLayoutChangedIfElement();
    }
    m_ActiveSelf = _Active;
    RefreshActiveInHierarchy();
    m_Scene.OnActivityChanged();
    // A template built under a switched-off parent is switched on at the end of its building and stays
    // off: its walk would find nothing to do.
    if (!std::exchange(m_ActivityWalkDue, false) && UnchangedWalkDoesNothing()) {
        return;
    }
    ++m_Scene.m_ActivityWalks;
    PropagateActivity();
    --m_Scene.m_ActivityWalks;
}

bool GameObject::UnchangedWalkDoesNothing() const {
    return m_Scene.m_ActivityWalks == 0 && (m_ActiveInHierarchy || !m_Scene.m_SequenceStartedWhileOff);
}

void GameObject::OnComponentAdded(Component& _Component, int _ClassId) {
    _Component.m_ObjectActive = m_ActiveInHierarchy;
    m_Scene.Register(_Component, _ClassId);
    MarkLayoutChangedIfElement();
    if (!IsActiveInHierarchy()) {
        return;
    }
    // The component's own first steps count as a walk: one it sets off sees them half done.
    ++m_Scene.m_ActivityWalks;
    _Component.m_Awoken = true;
    _Component.Awake();
    // Awake may have switched the object off; then it is not enabled.
    if (IsActiveInHierarchy() && _Component.m_Enabled && !_Component.m_Live && !_Component.m_PendingDestroy) {
        _Component.m_Live = true;
        _Component.OnEnable();
    }
    --m_Scene.m_ActivityWalks;
}

void GameObject::PropagateActivity() {
    const bool active = IsActiveInHierarchy();
    // Index loop: an Awake or OnEnable may add components to this object.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        // A step may switch this object over again; that change has then gone through it already.
        if (IsActiveInHierarchy() != active) {
            return;
        }
        Component& component = *m_Components[i];
        if (component.m_PendingDestroy) {
            continue;
        }
        if (active) {
            if (!component.m_Awoken) {
                component.m_Awoken = true;
                component.Awake();
            }
            if (IsActiveInHierarchy() && component.m_Enabled && !component.m_Live) {
                component.m_Live = true;
                component.OnEnable();
            }
        } else {
            if (component.m_Live) {
                component.m_Live = false;
                component.OnDisable();
            }
            component.StopAllSequences();
        }
    }
    // A step may move children about, so the walk goes over a copy, kept on the stack while it is short.
    const std::vector<Transform*>& current = m_OwnTransform.GetChildren();
    if (current.empty()) {
        return;
    }
    // Only the copied part is read: clearing the rest would cost more than the walk of most objects.
    std::array<Transform*, c_ShortChildList> shortCopy;
    std::vector<Transform*> longCopy;
    std::span<Transform* const> children;
    if (current.size() <= shortCopy.size()) {
        std::copy(current.begin(), current.end(), shortCopy.begin());
        children = std::span<Transform* const>(shortCopy.data(), current.size());
    } else {
        longCopy = current;
        children = longCopy;
    }
    for (Transform* child : children) {
        if (IsActiveInHierarchy() != active) {
            return;
        }
        child->GetGameObject().PropagateActivity();
    }
}

} // namespace engine
