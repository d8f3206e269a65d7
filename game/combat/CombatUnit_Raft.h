#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/combat/CombatUnit.h"

namespace game {

class CombatUnit_MoveBehaviour;

/// The raft in the fight: a unit of the player's team that never attacks. With no target it looks for
/// the nearest enemy and sails along the world forward axis until that enemy is within its range,
/// checking once a second while it sails whether a nearer enemy has come; a hit makes it wait and choose
/// again. Enemies aim at its plank nearest to them.
class CombatUnit_Raft : public CombatUnit {
public:
    enum class State : std::int32_t {
        WAIT = 0,
        MOVE = 1,
        DIE = 2,
    };
    using OnRefreshLife = engine::Event<>;

    using CombatUnit::CombatUnit;

    /// Raised whenever the raft's life or total life may have changed.
    OnRefreshLife onRefreshLife;

    /// The movement behaviour and the container whose children enemies aim at (set with the raft).
    void SetParts(CombatUnit_MoveBehaviour* _Move, engine::Transform* _SlotContainer);

    /// Binds the movement behaviour to the raft, with no model (the raft plays no move animation).
    void Init() override;
    void Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
              const OnDie& _DieCallback) override;
    void TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) override;
    void Heal(CombatUnit* _From, float _Amount) override;
    /// Dead: reports it, stops sailing and stays dead.
    void Die() override;
    /// The plank nearest to the attacker (the first on a tie), or the base aim point without planks.
    glm::vec3 GetTarget(const glm::vec3& _FromPos) const override;
    /// "Speed" and "Range" belong to the movement behaviour; a change of "TotalLife" is announced.
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;

    State GetState() const { return m_State; }
    CombatUnit* GetTargetUnit() const { return m_TargetUnit.Get(); }
    CombatUnit_MoveBehaviour* GetMove() const { return m_Move.Get(); }

    void OnMoveEnded(bool _Reached);

protected:
    void Update() override;

private:
    void ChangeState(State _State);
    void CheckStateInterrupt();
    CombatUnit* FindNearestEnemy() const;
    engine::Sequence DieSequence();

    engine::Ref<CombatUnit_MoveBehaviour> m_Move;
    engine::Ref<engine::Transform> m_SlotContainer;
    State m_State = State::WAIT;
    engine::Ref<CombatUnit> m_TargetUnit;
    float m_MoveDuration = 0.f;
};

} // namespace game
