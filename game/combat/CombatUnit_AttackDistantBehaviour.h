#pragma once

#include "engine/core/Ref.h"
#include "game/combat/CombatUnit_AttackBehaviour.h"

#include <vector>

namespace game {

class CombatDamager;

/// The attack behaviour that sends a damager on every hit, carrying its own prepared copy of the unit's
/// attack data: the damage is dealt when the damager arrives, also after its sender stopped or died. It
/// stops (and tells its owner) as soon as its target is dead or out of range.
class CombatUnit_AttackDistantBehaviour : public CombatUnit_AttackBehaviour {
public:
    using CombatUnit_AttackBehaviour::CombatUnit_AttackBehaviour;

    /// The damagers sent and not yet ended; entries destroyed at the end of a wave read empty.
    const std::vector<engine::Ref<CombatDamager>>& GetDamagers() const { return m_Damagers; }

protected:
    void OnDestroy() override;

    void OnTargetOutOfRange() override { Stop(); }
    void OnTargetDead() override { Stop(); }
    void StartAttack() override {}
    void EndAttack() override {}
    /// Counts the hit, prepares a fresh copy of the attack data and sends it with a damager.
    void HitTarget() override;
    virtual void OnDamagerEnded(CombatDamager& _Damager);

private:
    std::vector<engine::Ref<CombatDamager>> m_Damagers;
};

} // namespace game
