#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

/// Turns its object so that it always faces the way the main camera faces (life bars, floating signs).
class FollowCamera : public engine::Component {
public:
    using engine::Component::Component;

    /// Copies the main camera's world rotation, finding the camera again if it is gone.
    void Refresh();

protected:
    void Awake() override { m_MainCamera = engine::Camera::Main(); }
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    engine::Ref<engine::Camera> m_MainCamera;
};

} // namespace game
