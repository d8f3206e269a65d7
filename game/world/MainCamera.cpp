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
}

void MainCamera::LateUpdate() {
    engine::Camera* camera = m_WorldCamera.Get();
    const Raft* raft = Raft::Instance();
    if (camera == nullptr || raft == nullptr) {
        return;
    }
    camera->GetTransform().SetPosition(raft->GetTransform().GetPosition() + m_PosOffset);
    camera->GetTransform().SetRotation(engine::RotationFromDegrees(m_Rot));
}

} // namespace game
