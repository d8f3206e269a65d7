/*
 * Drives an enemy through a small state machine: Update finds a target while waiting, the move
 * behaviour brings the enemy into range, and the attack behaviour fights until it stops. Both
 * behaviours report back through callbacks that lead into ChangeState, which also handles the wait
 * and death triggers. m_TargetUnit links the steps: Update sets it, the MOVE and ATTACK cases need
 * it, and WAIT clears it. CreateModel and SetBehaviours belong before Init, which hands over
 * whatever model is held at that moment.
 */
#include "game/combat/CombatUnit_Enemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_AttackBehaviour.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/combat/Target.h"
#include "game/combat/UnitModels.h"
#include "game/core/SoundRequests.h"
#include "game/stats/GameSystem.h"

namespace game {

CombatUnit_Model* CombatUnit_Enemy::CreateModel(const std::string& _ModelPrefab) {
    m_Model = BuildUnitModel(*this, _ModelPrefab);
    if (CombatUnit_Model* model = m_Model.Get()) {
        model->InitSlot(*this);
    }
    return m_Model.Get();
}

void CombatUnit_Enemy::Init() {
    if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
        move->Init(*this, m_Model.Get());
    }
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->Init(*this, m_Model.Get());
    }
}

void CombatUnit_Enemy::Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
                            const OnDie& _DieCallback) {
    CombatUnit::Play(_TeamId, _EnemyTeamId, _DamageTakenCallback, _DieCallback);
    ChangeState(State::WAIT);
}

void CombatUnit_Enemy::Stop() {
    CombatUnit::Stop();
    if (m_State == State::ATTACK) {
        if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
            attack->Stop();
        }
    } else if (m_State == State::MOVE) {
        // A stopped approach sends no report, so the state stays MOVE here; the next Play puts it
        // back to WAIT.
        if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
            move->Stop();
        }
    }
}

void CombatUnit_Enemy::Update() {
    CombatUnit::Update();
    // WAIT is the only state that searches, so a target is not swapped for a nearer one during an
    // approach or an attack.
    if (!IsPlaying() || m_State != State::WAIT || m_TargetUnit) {
        return;
    }
    const CombatManager* manager = CombatManager::Instance();
    if (manager == nullptr) {
        return;
    }
    CombatUnit* nearest = manager->FindNearestUnit(GetTransform().GetPosition(), GetEnemyTeamIndex());
    if (nearest != nullptr) {
        // The target is stored before the state change because the MOVE case starts no approach
        // without one.
        m_TargetUnit = nearest;
        ChangeState(State::MOVE);
    }
}

void CombatUnit_Enemy::ChangeState(State _State) {
    // The state is set first: a behaviour may end at once and call back with the next state.
    m_State = _State;
    switch (_State) {
    case State::WAIT:
        ResetTrigger(m_Move ? m_Move->GetMoveTrigger() : std::string());
        SetTrigger(m_WaitTrigger);
        // Clearing the target is what lets Update search again.
        m_TargetUnit = nullptr;
        break;
    case State::MOVE:
        // The move trigger is only reset here: the move behaviour sets it with its first step, so
        // an enemy already in range goes on to attack without it.
        ResetTrigger(m_Move ? m_Move->GetMoveTrigger() : std::string());
        ResetTrigger(m_WaitTrigger);
        if (CombatUnit_MoveBehaviour* move = m_Move.Get(); move != nullptr && m_TargetUnit) {
            move->Play(*m_TargetUnit,
                       CombatUnit_MoveBehaviour::OnMoveEnded::Bind<&CombatUnit_Enemy::OnMoveEnded>(this));
        }
        break;
    case State::ATTACK:
        if (CombatUnit_AttackBehaviour* attack = m_Attack.Get(); attack != nullptr && m_TargetUnit) {
            attack->Play(*this, *m_TargetUnit,
                         CombatUnit_AttackBehaviour::OnStopped::Bind<&CombatUnit_Enemy::OnAttackEnded>(this));
        }
        break;
    case State::DIE:
        ResetTrigger(m_Move ? m_Move->GetMoveTrigger() : std::string());
        ResetTrigger(m_WaitTrigger);
        SetTrigger(m_DeathTrigger);
        StartSequence(DeathSequence());
        break;
    }
}

void CombatUnit_Enemy::OnMoveEnded(bool _Reached) {
    // An approach that outlived the target it was started for (the enemy was hit and found nothing
    // since) has nobody left to attack.
    ChangeState(_Reached && m_TargetUnit ? State::ATTACK : State::WAIT);
}

void CombatUnit_Enemy::TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) {
    CombatUnit::TakeDamage(_From, _Damage, _IsCritical);
    RequestSound(SoundId::Hit);
    // If the base call led to Die, the state is DIE by now and the hit cannot bring the enemy back
    // to WAIT. WAIT drops the target but does not stop the move behaviour, which runs on until a
    // new approach replaces it or it reports to OnMoveEnded and finds no target there.
    if (m_State == State::MOVE) {
        ChangeState(State::WAIT);
    }
}

void CombatUnit_Enemy::Die() {
    CombatUnit::Die();
    if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
        move->Stop();
    }
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->Stop();
    }
    // DIE comes last because stopping the attack may report to OnAttackEnded, which sets WAIT;
    // stopping the approach reports nothing.
    ChangeState(State::DIE);
}

engine::Sequence CombatUnit_Enemy::DeathSequence() {
    if (CombatUnit_Model* model = m_Model.Get()) {
        model->ExplodeSlot();
    }
    co_await engine::WaitSeconds(m_DeathDelay);
    // Destroy is the last step, as it removes the object this sequence belongs to.
    GetScene().Destroy(GetGameObject());
}

glm::vec3 CombatUnit_Enemy::GetTarget(const glm::vec3& _FromPos) const {
    if (const Target* target = m_Target.Get()) {
        return target->GetTarget(_FromPos);
    }
    return CombatUnit::GetTarget(_FromPos);
}

void CombatUnit_Enemy::Slow(float _Duration, float _Power) {
    CombatUnit::Slow(_Duration, _Power);
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        // The power is read back after the base call, since the value it settled on may differ
        // from _Power.
        attack->Slow(GetSlowPower());
    }
}

void CombatUnit_Enemy::Unslow() {
    CombatUnit::Unslow();
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->Unslow();
    }
}

// The base sees every key first, then the key picks who else gets the change; one that matches no
// branch ends with the base.
void CombatUnit_Enemy::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    CombatUnit::ApplyStatModifier(_Key, _Value, _Modifier);
    CombatUnit_MoveBehaviour* move = m_Move.Get();
    CombatUnit_AttackBehaviour* attack = m_Attack.Get();
    if (_Key == Stats::c_ILCReward || _Key == Stats::c_Damage) {
        GameSystem::ApplyStatModifier(Stats(), _Key, _Value, _Modifier);
    } else if (_Key == Stats::c_Speed) {
        if (move != nullptr) {
            move->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    } else if (_Key == Stats::c_Range) {
        // Both behaviours get the same change so that they agree on the distance: with a range of
        // 10 the approach ends at a depth gap of 9.95, just inside the 10 given to the attack.
        if (attack != nullptr) {
            attack->ApplyStatModifier(_Key, _Value, _Modifier);
        }
        if (move != nullptr) {
            move->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    } else if (_Key == Stats::c_Cooldown || _Key == Stats::c_AllyTeamIndex ||
               _Key == Stats::c_EnemyTeamIndex) {
        if (attack != nullptr) {
            attack->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    }
}

// An empty name stands for a trigger the unit does not have and is skipped; ChangeState passes one
// when there is no move behaviour.
void CombatUnit_Enemy::ResetTrigger(const std::string& _Trigger) const {
    if (CombatUnit_Model* model = m_Model.Get(); model != nullptr && !_Trigger.empty()) {
        model->ResetAnim(_Trigger);
    }
}

void CombatUnit_Enemy::SetTrigger(const std::string& _Trigger) const {
    if (CombatUnit_Model* model = m_Model.Get(); model != nullptr && !_Trigger.empty()) {
        model->PlayAnim(_Trigger);
    }
}

CombatUnit_Model* CombatUnit_Enemy::GetModel() const {
    return m_Model.Get();
}

CombatUnit_MoveBehaviour* CombatUnit_Enemy::GetMove() const {
    return m_Move.Get();
}

CombatUnit_AttackBehaviour* CombatUnit_Enemy::GetAttack() const {
    return m_Attack.Get();
}

void CombatUnit_Enemy::SetBehaviours(CombatUnit_MoveBehaviour* _Move, CombatUnit_AttackBehaviour* _Attack) {
    m_Move = _Move;
    m_Attack = _Attack;
}

void CombatUnit_Enemy::SetAimTarget(Target* _Target) {
    m_Target = _Target;
}

void CombatUnit_Enemy::SetTriggers(std::string _WaitTrigger, std::string _DeathTrigger) {
    m_WaitTrigger = std::move(_WaitTrigger);
    m_DeathTrigger = std::move(_DeathTrigger);
}

} // namespace game
