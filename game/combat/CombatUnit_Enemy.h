#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/combat/CombatUnit.h"

#include <cstdint>
#include <string>

namespace game {

class CombatUnit_AttackBehaviour;
class CombatUnit_Model;
class CombatUnit_MoveBehaviour;
class Target;

/// An enemy riding its platform in front of the raft. It waits until a unit of the opposing team
/// exists, approaches the nearest one along z, attacks it until it dies or leaves the range, then looks
/// again; a hit during the approach makes it drop its target and choose again on the next frame. When
/// it dies its platform breaks apart and it is removed after its death delay.
class CombatUnit_Enemy : public CombatUnit {
public:
    enum class State : std::int32_t { WAIT = 0, MOVE = 1, ATTACK = 2, DIE = 3 };

    using CombatUnit::CombatUnit;

    /// Builds the model as a child at the unit's position with no rotation and sets up its platform.
    CombatUnit_Model* CreateModel(const std::string& _ModelPrefab);
    /// Hands the unit and its model to the move and attack behaviours.
    void Init() override;
    /// The base Play, then idle.
    void Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
              const OnDie& _DieCallback) override;
    /// Stops acting: a running attack or approach is stopped.
    void Stop() override;
    /// The base damage; an approaching enemy then drops its target.
    void TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) override;
    /// Reports the death once, stops both behaviours and plays the death.
    void Die() override;
    /// The aim shape's point when the enemy has one, else half its height above it.
    glm::vec3 GetTarget(const glm::vec3& _FromPos) const override;
    /// The base slow; the attack cooldown is then multiplied by the resulting slow power.
    void Slow(float _Duration, float _Power) override;
    void Unslow() override;
    /// Team indexes and life by the base; "ILCReward" and "Damage" to its own sheet, "Speed" to the move
    /// behaviour, "Range" to both behaviours, "Cooldown" and the team indexes to the attack behaviour.
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;

    State GetState() const { return m_State; }
    CombatUnit* GetTargetUnit() const { return m_TargetUnit.Get(); }
    CombatUnit_Model* GetModel() const;
    CombatUnit_MoveBehaviour* GetMove() const;
    CombatUnit_AttackBehaviour* GetAttack() const;
    float GetDeathDelay() const { return m_DeathDelay; }

    // Values set on the unit's template.
    void SetBehaviours(CombatUnit_MoveBehaviour* _Move, CombatUnit_AttackBehaviour* _Attack);
    void SetAimTarget(Target* _Target);
    void SetTriggers(std::string _WaitTrigger, std::string _DeathTrigger);
    void SetDeathDelay(float _Seconds) { m_DeathDelay = _Seconds; }

protected:
    /// The base timers, then the search for a target while idle.
    void Update() override;

private:
    void ChangeState(State _State);
    void OnMoveEnded(bool _Reached);
    void OnAttackEnded() { ChangeState(State::WAIT); }
    void ResetTrigger(const std::string& _Trigger) const;
    void SetTrigger(const std::string& _Trigger) const;
    /// Breaks the platform, waits the death delay and removes the enemy.
    engine::Sequence DeathSequence();

    // What every frame reads (the state, the aim shape) comes first.
    State m_State = State::WAIT;
    engine::Ref<Target> m_Target;
    engine::Ref<CombatUnit> m_TargetUnit;
    engine::Ref<CombatUnit_MoveBehaviour> m_Move;
    engine::Ref<CombatUnit_AttackBehaviour> m_Attack;
    std::string m_WaitTrigger;
    float m_DeathDelay = 0.f;
    std::string m_DeathTrigger;
    engine::Ref<CombatUnit_Model> m_Model;
};

} // namespace game
