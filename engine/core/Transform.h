#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

/// Position, rotation and scale of a game object, relative to its parent. Every game object has one.
/// World values are composed from the parents on every read.
class Transform : public Component {
public:
    explicit Transform(GameObject& _Owner) : Component(_Owner) {}

    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& _Position) { m_LocalPosition = _Position; }
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& _Rotation) { m_LocalRotation = _Rotation; }
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& _Scale) { m_LocalScale = _Scale; }

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& _Position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& _Rotation);
    /// The world scale, ignoring any shear that rotated parents may cause.
    glm::vec3 GetLossyScale() const;

    glm::vec3 Forward() const { return GetRotation() * glm::vec3(0.f, 0.f, 1.f); }
    glm::vec3 Right() const { return GetRotation() * glm::vec3(1.f, 0.f, 0.f); }
    glm::vec3 Up() const { return GetRotation() * glm::vec3(0.f, 1.f, 0.f); }

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& _Local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& _World) const;

    Transform* GetParent() const { return m_Parent; }
    /// Moves under a new parent (nullptr for the scene root). With _KeepWorld the object stays where it
    /// is in the world; otherwise its local values are kept.
    void SetParent(Transform* _Parent, bool _KeepWorld = true);
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int _Index) const { return *m_Children.at(static_cast<size_t>(_Index)); }
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    bool IsChildOf(const Transform& _Ancestor) const;
    /// Moves the object before its siblings, so that it is drawn beneath them.
    void SetAsFirstSibling();

private:
    friend class Scene;

    glm::vec3 m_LocalPosition{0.f};
    glm::quat m_LocalRotation = glm::identity<glm::quat>();
    glm::vec3 m_LocalScale{1.f};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
};

} // namespace engine
