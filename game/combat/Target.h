#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game {

/// The shape by which a unit is aimed at: attackers and projectiles aim at the point of the shape that
/// faces them rather than at the body's centre.
class Target : public engine::Component {
public:
    using engine::Component::Component;

    /// The point at which something coming from _FromPos should aim.
    virtual glm::vec3 GetTarget(const glm::vec3& _FromPos) const = 0;

protected:
    /// A shape is only asked: the frame steps never visit it.
    bool WantsFrameCalls() const override { return false; }
};

} // namespace game
