/*
 * Runs an ally as a two-state machine. In WAIT, each Update looks for the nearest enemy and, once
 * it is close enough, ChangeState hands it to the attack behaviour; in ATTACK the behaviour is in
 * charge until its stop callback puts the ally back to WAIT. Stat changes are split between the
 * ally's own sheet and the behaviour's, depending on which of them reads the stat. CreateModel has
 * to run before Init, which passes the model on.
 */
#include "game/combat/CombatUnit_Ally.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_AttackBehaviour.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/combat/UnitModels.h"
#include "game/stats/GameSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

/// The stats an ally keeps on its own sheet, read by its attack data when a hit is prepared.
constexpr std::array c_OwnStats = {
    Stats::c_Damage,        Stats::c_CritChance,    Stats::c_CritDamage,   Stats::c_AOERadius,
    Stats::c_AOEDamage,     Stats::c_BounceCount,   Stats::c_BounceDamage, Stats::c_BurnDuration,
    Stats::c_BurnDamage,    Stats::c_SlowFrequency, Stats::c_SlowDuration, Stats::c_SlowPower,
    Stats::c_AllyUnitIndex,
};

// "Range" and "Cooldown" are left out of the list on purpose of routing: ApplyStatModifier handles
// them in separate branches.
bool IsOwnStat(StatName _Key) {
    return std::find(c_OwnStats.begin(), c_OwnStats.end(), _Key) != c_OwnStats.end();
}

} // namespace

CombatUnit_Model* CombatUnit_Ally::CreateModel(const std::string& _ModelPrefab) {
    m_Model = BuildUnitModel(*this, _ModelPrefab);
    return m_Model.Get();
}

// The model pointer is taken at this moment. If no model has been created yet, the behaviour
// receives null and plays no animations.
void CombatUnit_Ally::Init() {
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->Init(*this, m_Model.Get());
    }
}

void CombatUnit_Ally::Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
                           const OnDie& _DieCallback) {
    CombatUnit::Play(_TeamId, _EnemyTeamId, _DamageTakenCallback, _DieCallback);
    // Runs even if the state is WAIT already, because entering it also plays the idle trigger and
    // clears the old target.
    ChangeState(State::WAIT);
}

void CombatUnit_Ally::Stop() {
    CombatUnit::Stop();
    // The state is not written here. The behaviour's Stop runs the callback, which reaches
    // ChangeState(WAIT), so a second Stop finds WAIT and skips this block.
    if (m_State == State::ATTACK) {
        if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
            attack->Stop();
        }
    }
}

void CombatUnit_Ally::Die() {
    CombatUnit::Die();
    Stop();
}

void CombatUnit_Ally::Update() {
    CombatUnit::Update();
    // No search happens during an attack, so the ally keeps its target even if another enemy comes
    // nearer.
    if (!IsPlaying() || m_State != State::WAIT) {
        return;
    }
    const CombatManager* manager = CombatManager::Instance();
    const glm::vec3 position = GetTransform().GetPosition();
    CombatUnit* enemy =
        manager != nullptr ? manager->FindNearestUnit(position, GetEnemyTeamIndex()) : nullptr;
    // Stored before the range test, so GetTargetUnit reports the nearest enemy even while it is
    // still too far away; ChangeState(ATTACK) also reads it from here.
    m_TargetUnit = enemy;
    if (enemy == nullptr) {
        return;
    }
    // Only z counts for starting an attack, although the nearest enemy is searched from the full
    // position. With a range of 5 the limit is 4.95: an enemy 4.97 away has to come closer first.
    const float distance = std::abs(enemy->GetTransform().GetPosition().z - position.z);
    if (distance <= GetStat(Stats::c_Range) - c_RangeOffset) {
        ChangeState(State::ATTACK);
    }
}

void CombatUnit_Ally::ChangeState(State _State) {
    switch (_State) {
    case State::ATTACK:
        // The state is set first: the behaviour may stop at once and call back to idle.
        m_State = State::ATTACK;
        if (CombatUnit_AttackBehaviour* attack = m_Attack.Get(); attack != nullptr && m_TargetUnit) {
            attack->Play(*this, *m_TargetUnit,
                         CombatUnit_AttackBehaviour::OnStopped::Bind<&CombatUnit_Ally::OnAttackEnded>(this));
        }
        // Leaves before the shared assignment at the end, which would write ATTACK over a WAIT set
        // by a callback during Play.
        return;
    case State::WAIT:
        if (CombatUnit_Model* model = m_Model.Get()) {
            model->PlayAnim(m_WaitTrigger);
        }
        // Forgets the finished target so that the next Update chooses afresh.
        m_TargetUnit = nullptr;
        break;
    }
    m_State = _State;
}

// Routes each permanent change to the sheet it is read from. For example, "Damage" goes to the
// ally's sheet and "Cooldown" to the behaviour's.
void CombatUnit_Ally::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    CombatUnit::ApplyStatModifier(_Key, _Value, _Modifier);
    CombatUnit_AttackBehaviour* attack = m_Attack.Get();
    if (IsOwnStat(_Key)) {
        GameSystem::ApplyStatModifier(Stats(), _Key, _Value, _Modifier);
    } else if (_Key == Stats::c_Range) {
        // Range is needed twice: Update reads the ally's copy to start an attack, and the
        // behaviour reads its own to decide when the target has left. Changing one alone would
        // make the two disagree.
        GameSystem::ApplyStatModifier(Stats(), _Key, _Value, _Modifier);
        if (attack != nullptr) {
            attack->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    } else if (_Key == Stats::c_Cooldown || _Key == Stats::c_AllyTeamIndex ||
               _Key == Stats::c_EnemyTeamIndex) {
        if (attack != nullptr) {
            attack->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    }
}

// Unlike permanent modifiers, these are not filtered by stat. The identifier is passed on
// unchanged because UnapplyTempStatModifier uses it to remove the entry from both places.
void CombatUnit_Ally::ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value,
                                            ModifierType _Modifier) {
    CombatUnit::ApplyTempStatModifier(_Key, _Identifier, _Value, _Modifier);
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->ApplyTempStatModifier(_Key, _Identifier, _Value, _Modifier);
    }
}

// Must reach the same two places as ApplyTempStatModifier, or a modifier would outlive its effect
// on one of them.
void CombatUnit_Ally::UnapplyTempStatModifier(StatName _Key, int _Identifier) {
    CombatUnit::UnapplyTempStatModifier(_Key, _Identifier);
    if (CombatUnit_AttackBehaviour* attack = m_Attack.Get()) {
        attack->UnapplyTempStatModifier(_Key, _Identifier);
    }
}

CombatUnit_Model* CombatUnit_Ally::GetModel() const {
    return m_Model.Get();
}

CombatUnit_AttackBehaviour* CombatUnit_Ally::GetAttack() const {
    return m_Attack.Get();
}

void CombatUnit_Ally::SetAttack(CombatUnit_AttackBehaviour* _Attack) {
    m_Attack = _Attack;
}

} // namespace game
