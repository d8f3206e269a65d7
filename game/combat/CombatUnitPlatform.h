#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CombatUnit;

/// The floating platform an enemy's model rides on. The raft's slots provide it; a model without one
/// simply has no platform.
class CombatUnitPlatform : public engine::Component {
public:
    using engine::Component::Component;

    /// Hands the platform the foam and foam-trail effect objects of the model.
    virtual void Init(const engine::Ref<engine::GameObject>& _Foam,
                      const engine::Ref<engine::GameObject>& _FoamTrail) = 0;
    /// Records the unit on the platform; with _Place false the unit is not moved.
    virtual void SetUnit(CombatUnit& _Unit, bool _Place) = 0;
    /// Breaks the platform apart (the unit on it died).
    virtual void Explode() = 0;
};

} // namespace game
