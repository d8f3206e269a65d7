#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

/// The very same value, bit for bit: setting it again changes nothing that was composed from it (a
/// zero of the other sign or a NaN is a change).
template <class Value>
bool SameBits(const Value& _A, const Value& _B) {
    static_assert(sizeof(Value) == sizeof(float) * Value::length(), "compared without padding");
    return std::memcmp(&_A, &_B, sizeof(Value)) == 0;
}

} // namespace

glm::mat4 Transform::GetLocalMatrix() const {
    const glm::mat4 translation = glm::translate(glm::mat4(1.f), m_LocalPosition);
    return translation * glm::mat4_cast(m_LocalRotation) * glm::scale(glm::mat4(1.f), m_LocalScale);
}

void Transform::SetLocalPosition(const glm::vec3& _Position) {
    if (SameBits(_Position, m_LocalPosition)) {
        return;
    }
    if (_Position != m_LocalPosition) {
        GetGameObject().MarkLayoutChangedIfPlaced();
    }
    m_LocalPosition = _Position;
    OnLocalChanged();
    Invalidate();
}

void Transform::SetLocalRotation(const glm::quat& _Rotation) {
    if (SameBits(_Rotation, m_LocalRotation)) {
        return;
    }
    if (_Rotation != m_LocalRotation) {
        GetGameObject().MarkLayoutChangedIfFitted();
    }
    m_LocalRotation = _Rotation;
    OnLocalChanged();
    Invalidate();
}

void Transform::SetLocalScale(const glm::vec3& _Scale) {
    if (SameBits(_Scale, m_LocalScale)) {
        return;
    }
    if (_Scale != m_LocalScale) {
        GetGameObject().MarkLayoutChangedIfFitted();
    }
    m_LocalScale = _Scale;
    OnLocalChanged();
    Invalidate();
}

void Transform::OnLocalChanged() {
    m_LocalChanged = true;
    if (m_Kept != nullptr) {
        m_Kept->localStale = true;
    }
}

Transform::Kept& Transform::GetKept() const {
    if (m_Kept == nullptr) {
        m_Kept = std::make_unique<Kept>();
    }
    return *m_Kept;
}

glm::mat4 Transform::LocalMatrixToCompose() const {
    const bool unchanged = !m_LocalChanged;
    m_LocalChanged = false;
    if (m_Kept == nullptr && !unchanged) {
        return GetLocalMatrix();
    }
    Kept& kept = GetKept();
    if (kept.localStale) {
        kept.local = GetLocalMatrix();
        kept.localStale = false;
    }
    return kept.local;
}

void Transform::Invalidate() {
    if (m_ReadSinceTold) {
        m_ReadSinceTold = false;
        if (m_Watcher != nullptr) {
            m_Watcher->OnTransformMoved(*this);
        }
    }
    m_PositionStale = true;
    m_InverseStale = true;
    // A stale transform has stale children already. A transform read since its watcher was told has
    // every transform above it composed, so the change reaches it.
    if (m_WorldStale) {
        return;
    }
    m_WorldStale = true;
    // Children that were neither composed nor read for a watcher since the last change are stale and
    // owe nobody already: a moving unit does not touch the parts of its model every frame.
    if (!m_ChildrenToTell) {
        return;
    }
    m_ChildrenToTell = false;
    for (Transform* child : m_Children) {
        child->Invalidate();
    }
}

const glm::mat4& Transform::WorldMatrix() const {
    m_ReadSinceTold = true;
    if (m_WorldStale) {
        const glm::mat4 local = LocalMatrixToCompose();
        if (m_Parent != nullptr) {
            m_World = m_Parent->WorldMatrix() * local;
            m_Parent->m_ChildrenToTell = true;
        } else {
            m_World = local;
        }
        m_WorldStale = false;
    }
    return m_World;
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    return WorldMatrix();
}

glm::vec3 Transform::GetPosition() const {
    // Only the parent's matrix is needed; the next change of this transform or above it drops the kept
    // position and tells the watcher.
    m_ReadSinceTold = true;
    if (m_Parent == nullptr) {
        return m_LocalPosition;
    }
    if (m_PositionStale) {
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        m_Parent->m_ChildrenToTell = true;
        m_PositionStale = false;
    }
    return m_WorldPosition;
}

void Transform::SetPosition(const glm::vec3& _Position) {
    SetLocalPosition(m_Parent != nullptr ? m_Parent->InverseTransformPoint(_Position) : _Position);
}

glm::quat Transform::GetRotation() const {
    return m_Parent != nullptr ? m_Parent->GetRotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const glm::quat& _Rotation) {
    SetLocalRotation(m_Parent != nullptr ? glm::inverse(m_Parent->GetRotation()) * _Rotation : _Rotation);
}

glm::vec3 Transform::GetLossyScale() const {
    return m_Parent != nullptr ? m_Parent->GetLossyScale() * m_LocalScale : m_LocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& _Local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(_Local, 1.f));
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const glm::mat4& world = WorldMatrix();
    Kept& kept = GetKept();
    if (m_InverseStale) {
        kept.inverseWorld = glm::inverse(world);
        m_InverseStale = false;
    }
    return kept.inverseWorld;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& _World) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(_World, 1.f));
}

void Transform::SetWatcher(TransformWatcher* _Watcher, std::size_t _Key) {
    m_Watcher = _Watcher;
    m_WatchKey = _Key;
    // A read made before the watcher came is owed to it as well.
    if (m_Watcher != nullptr && m_Parent != nullptr) {
        m_Parent->m_ChildrenToTell = true;
    }
}

bool Transform::IsChildOf(const Transform& _Ancestor) const {
    for (const Transform* current = this; current != nullptr; current = current->m_Parent) {
        if (current == &_Ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetAsFirstSibling() {
    if (m_Parent == nullptr) {
        return;
    }
    std::vector<Transform*>& siblings = m_Parent->m_Children;
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    std::rotate(siblings.begin(), self, std::next(self));
}

void Transform::AttachTo(Transform& _Parent) {
    m_Parent = &_Parent;
    _Parent.m_Children.push_back(this);
}

void Transform::SetParent(Transform* _Parent, bool _KeepWorld) {
    if (_Parent == m_Parent || (_Parent != nullptr && _Parent->IsChildOf(*this))) {
        return;
    }
    // The world placement is read only to be kept: an object made under its parent reads nothing.
    glm::vec3 position{0.f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.f};
    if (_KeepWorld) {
        position = GetPosition();
        rotation = GetRotation();
        scale = GetLossyScale();
    }
    const bool wasActive = GetGameObject().IsActiveInHierarchy();
    if (m_Parent != nullptr) {
        // The element leaves the layout of its old parent as well.
        if (GetGameObject().GetRectTransform() != nullptr) {
            m_Parent->GetGameObject().MarkLayoutChangedIfElement();
        }
        std::erase(m_Parent->m_Children, this);
    }
    m_Parent = _Parent;
    if (m_Parent != nullptr) {
        m_Parent->m_Children.push_back(this);
    }
    Invalidate();
    // Layouts place interface elements only: another object coming or going changes none of them.
    GetGameObject().MarkLayoutChangedIfElement();
    if (_KeepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = m_Parent != nullptr ? m_Parent->GetLossyScale() : glm::vec3(1.f);
        for (int axis = 0; axis < 3; ++axis) {
            m_LocalScale[axis] = parentScale[axis] != 0.f ? scale[axis] / parentScale[axis] : scale[axis];
        }
        OnLocalChanged();
        Invalidate();
    }
    GetGameObject().RefreshActiveInHierarchy();
    if (wasActive != GetGameObject().IsActiveInHierarchy()) {
        GetGameObject().SetActive(GetGameObject().IsActiveSelf());
    }
}

} // namespace engine
