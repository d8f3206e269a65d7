/*
 * Places the world camera at the raft's position plus an offset, once a frame in LateUpdate.
 * SetFollow only stores the offset and angles; the next LateUpdate that finds both camera and raft
 * turns the angles into a rotation.
 */
#include "game/world/MainCamera.h"

#include "engine/render/MeshModel.h"
#include "game/grid/Raft.h"

namespace game {

void MainCamera::SetCameras(engine::Camera* _WorldCamera, engine::Camera* _GridCamera) {
    m_WorldCamera = _WorldCamera;
    m_GridCamera = _GridCamera;
}

void MainCamera::SetFollow(const glm::vec3& _PosOffset, const glm::vec3& _Rot) {
    m_PosOffset = _PosOffset;
    m_Rot = _Rot;
    // Drops the cached rotation; otherwise LateUpdate would go on applying the earlier angles.
    m_Rotation.reset();
}

void MainCamera::LateUpdate() {
    engine::Camera* camera = m_WorldCamera.Get();
    const Raft* raft = Raft::Instance();
    if (camera == nullptr || raft == nullptr) {
        return;
    }
    // A camera put where it already is would only make everything that reads it compute again.
    engine::Transform& transform = camera->GetTransform();
    // The raft's rotation is not applied to the offset, so a turning raft does not swing the
    // camera.
    const glm::vec3 position = raft->GetTransform().GetPosition() + m_PosOffset;
    if (transform.GetPosition() != position) {
        transform.SetPosition(position);
    }
    if (!m_Rotation) {
        m_Rotation = engine::RotationFromDegrees(m_Rot);
    }
    if (transform.GetRotation() != *m_Rotation) {
        transform.SetRotation(*m_Rotation);
    }
}

} // namespace game
