#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/core/SingletonMB.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace game {

/// Keeps the world camera at a fixed offset from the raft, and holds the camera that looks at the merge
/// grid (pointer rays for dragging start from it).
class MainCamera : public SingletonMB<MainCamera> {
public:
    using SingletonMB::SingletonMB;

    void SetCameras(engine::Camera* _WorldCamera, engine::Camera* _GridCamera);
    /// The world camera's position relative to the raft, and its rotation as Euler angles in degrees.
    void SetFollow(const glm::vec3& _PosOffset, const glm::vec3& _Rot);

    engine::Camera* GetWorldCamera() const { return m_WorldCamera.Get(); }
    engine::Camera* GetGridCamera() const { return m_GridCamera.Get(); }

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> m_GridCamera;
    engine::Ref<engine::Camera> m_WorldCamera;
    glm::vec3 m_PosOffset{0.f};
    glm::vec3 m_Rot{0.f};
    /// m_Rot as a rotation, made on the first frame after it was set.
    std::optional<glm::quat> m_Rotation;
};

} // namespace game
