/*
 * Turns the transform held in m_Transform a little on each update, scaled by frame time so the
 * speed does not depend on the frame rate.
 */
#include "game/ui/Rotate.h"

#include "engine/core/EngineContext.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

void Rotate::SetUp(float _Speed, engine::Transform* _Target) {
    m_Speed = _Speed;
    m_TargetTr = engine::Ref<engine::Transform>(_Target);
    m_Transform = engine::Ref<engine::Transform>(_Target != nullptr ? _Target : &GetTransform());
}

void Rotate::Awake() {
    // Overwrites m_Transform, so a target given through SetUp holds only if SetUp runs after this.
    m_Transform = engine::Ref<engine::Transform>(&GetTransform());
}

void Rotate::Update() {
    engine::Transform* spun = m_Transform.Get();
    if (spun == nullptr) {
        return;
    }
    const float degrees = m_Speed * engine::CurrentContext().time.GetDeltaTime();
    // Multiplying on the right turns about the object's local axis; 90 degrees per second over
    // 0.02 s adds 1.8 degrees.
    spun->SetLocalRotation(spun->GetLocalRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)));
}

} // namespace game
