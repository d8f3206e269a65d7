#pragma once

#include "engine/core/Ref.h"
#include "game/combat/CombatUnit.h"

#include <cstdint>
#include <string>

namespace game {

class CombatUnit_AttackBehaviour;
class CombatUnit_Model;

/// An ally unit on a raft slot. It never moves: while idle it looks every frame for the nearest enemy
/// and attacks it through its attack behaviour once the enemy is 0.05 inside its range along z; it goes
/// back to idle when the behaviour stops.
class CombatUnit_Ally : public CombatUnit {
public:
    enum class State : std::int32_t { WAIT = 0, ATTACK = 1 };

    /// An ally starts attacking only this far inside its range.
    static constexpr float c_RangeOffset = 0.05f;

    using CombatUnit::CombatUnit;

    /// Builds the model template as a child at the unit's own position with no rotation.
    CombatUnit_Model* CreateModel(const std::string& _ModelPrefab);
    /// Hands the unit and its model to the attack behaviour.
    void Init() override;
    /// The base Play, then idle.
    void Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
              const OnDie& _DieCallback) override;
    /// Stops acting; a running attack is stopped, which puts the ally back to idle.
    void Stop() override;
    /// The base death, then the ally stops acting: a dead ally stays on its plank and attacks no more.
    void Die() override;

    /// Team indexes and life by the base; then "Cooldown" to the attack behaviour, "Range" to both, and
    /// the attack stats ("Damage", "CritChance", ... "AllyUnitIndex") to the ally's own sheet. Other
    /// stats are dropped.
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;
    /// Temporary modifiers go to both the ally and its attack behaviour, whatever the stat.
    void ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value, ModifierType _Modifier) override;
    void UnapplyTempStatModifier(StatName _Key, int _Identifier) override;

    State GetState() const { return m_State; }
    CombatUnit* GetTargetUnit() const { return m_TargetUnit.Get(); }
    CombatUnit_Model* GetModel() const;
    CombatUnit_AttackBehaviour* GetAttack() const;

    // Values set on the unit's template.
    void SetAttack(CombatUnit_AttackBehaviour* _Attack);
    void SetWaitTrigger(std::string _Trigger) { m_WaitTrigger = std::move(_Trigger); }

protected:
    /// The base timers, then the search for an enemy while idle.
    void Update() override;

private:
    void ChangeState(State _State);
    void OnAttackEnded() { ChangeState(State::WAIT); }

    engine::Ref<CombatUnit_AttackBehaviour> m_Attack;
    std::string m_WaitTrigger;
    State m_State = State::WAIT;
    engine::Ref<CombatUnit> m_TargetUnit;
    engine::Ref<CombatUnit_Model> m_Model;
};

} // namespace game
