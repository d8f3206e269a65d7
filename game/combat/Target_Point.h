#pragma once

#include "game/combat/Target.h"

namespace game {

/// Aimed at its own position.
class Target_Point : public Target {
public:
    using Target::Target;

    glm::vec3 GetTarget(const glm::vec3& _FromPos) const override;
};

} // namespace game
