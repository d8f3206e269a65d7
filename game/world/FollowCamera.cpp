/*
 * Copies the main camera's rotation; while none is found the object keeps its last rotation and
 * every refresh searches again.
 */
#include "game/world/FollowCamera.h"

#include "engine/core/Transform.h"

namespace game {

void FollowCamera::Refresh() {
    if (!m_MainCamera) {
        m_MainCamera = engine::Camera::Main();
    }
    if (const engine::Camera* camera = m_MainCamera.Get()) {
        GetTransform().SetRotation(camera->GetTransform().GetRotation());
    }
}

} // namespace game
