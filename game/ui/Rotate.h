#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

/// A steady spin about the object's own forward axis, in degrees per second of game time.
class Rotate : public engine::Component {
public:
    using engine::Component::Component;

    /// The object spun is _Target, or this object when none is given.
    void SetUp(float _Speed, engine::Transform* _Target = nullptr);

    float GetSpeed() const { return m_Speed; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> m_TargetTr;
    float m_Speed = 90.f;
    engine::Ref<engine::Transform> m_Transform;
};

} // namespace game
