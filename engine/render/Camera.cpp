/*
 * Gives a camera its projections by passing its object's current position and rotation, its lens
 * and the context's screen to the free projection functions. The pose is built anew on every call,
 * so a moved object counts at once. The main camera is a flag on the cameras themselves, which
 * SetMain moves and Main searches for.
 */
#include "engine/render/Camera.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"

namespace engine {

CameraPose Camera::Pose() const {
    return {GetTransform().GetPosition(), GetTransform().GetRotation()};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& _World) const {
    // The engine:: prefix is needed, because the plain name would find this member function
    // instead.
    return engine::WorldToScreenPoint(Pose(), m_Lens, CurrentContext().screen, _World);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& _Screen) const {
    return engine::ScreenToWorldPoint(Pose(), m_Lens, CurrentContext().screen, _Screen);
}

Ray Camera::ScreenPointToRay(const glm::vec2& _Screen) const {
    return engine::ScreenPointToRay(Pose(), m_Lens, CurrentContext().screen, _Screen);
}

void Camera::SetMain() {
    if (Scene* scene = CurrentContext().GetScene()) {
        for (Camera* other : scene->FindObjectsOfType<Camera>(true)) {
            other->m_IsMain = false;
        }
    }
    // Set after the loop, since the cameras found there can include this one and its flag would be
    // cleared again.
    m_IsMain = true;
}

Camera* Camera::Main() {
    Scene* scene = CurrentContext().GetScene();
    if (scene == nullptr) {
        return nullptr;
    }
    const std::vector<Camera*> cameras = scene->FindObjectsOfType<Camera>();
    for (Camera* camera : cameras) {
        if (camera->m_IsMain) {
            return camera;
        }
    }
    // No camera found carries the flag, so the first one found stands in.
    return cameras.empty() ? nullptr : cameras.front();
}

} // namespace engine
