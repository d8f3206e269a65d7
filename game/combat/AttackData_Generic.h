#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The plain hit: the target takes the attacker's damage.
class AttackData_Generic : public AttackData {
public:
    AttackData_Generic() = default;

    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<AttackData_Generic>(*this); }
    /// Hit effect, then the damage, when the target still lives.
    void PlayAttack(const glm::vec3& _FromPos) override;
};

} // namespace game
