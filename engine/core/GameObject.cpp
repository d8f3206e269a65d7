#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& _Scene, std::string _Name) : m_Scene(_Scene), m_Name(std::move(_Name)) {
    m_Transform = &AddComponent<Transform>();
}

GameObject::~GameObject() = default;

bool GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_Transform->GetParent();
    const bool active = m_ActiveSelf && (parent == nullptr || parent->GetGameObject().m_ActiveInHierarchy);
    if (active == m_ActiveInHierarchy) {
        return false;
    }
    m_ActiveInHierarchy = active;
    // A child's flag follows from its own and its parent's, so an unchanged child has an unchanged
    // branch.
    for (Transform* child : m_Transform->GetChildren()) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
    return true;
}

void GameObject::MarkLayoutChangedIfElement() const {
    if (m_RectTransform != nullptr) {
        m_Scene.MarkLayoutChanged();
    }
}

void GameObject::MarkLayoutChangedIfPlaced() const {
    if (m_PlacedByLayout) {
        m_Scene.MarkLayoutChanged();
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
    PropagateActivity();
}

void GameObject::OnComponentAdded(Component& _Component, int _ClassId) {
    m_Scene.Register(_Component, _ClassId);
    MarkLayoutChangedIfElement();
    if (!IsActiveInHierarchy()) {
        return;
    }
    _Component.m_Awoken = true;
    _Component.Awake();
    // Awake may have switched the object off; then it is not enabled.
    if (IsActiveInHierarchy() && _Component.m_Enabled && !_Component.m_Live && !_Component.m_PendingDestroy) {
        _Component.m_Live = true;
        _Component.OnEnable();
    }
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
    const std::vector<Transform*> children = m_Transform->GetChildren();
    for (Transform* child : children) {
        if (IsActiveInHierarchy() != active) {
            return;
        }
        child->GetGameObject().PropagateActivity();
    }
}

} // namespace engine
