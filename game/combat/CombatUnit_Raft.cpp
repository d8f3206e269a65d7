/*
 * Sails a unit towards enemies through a small state machine: WAIT searches each frame until it
 * finds a target, MOVE hands that target to the movement behaviour, and DIE leaves Update with
 * nothing to do. State changes go through ChangeState, which also does the work of entering a
 * state. The end of a move, a hit or a changed nearest enemy leads back to WAIT, which clears the
 * target so that the next Update searches afresh.
 */
#include "game/combat/CombatUnit_Raft.h"

#include "engine/core/Transform.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/core/Constants.h"
#include "game/core/SoundRequests.h"

#include <limits>

namespace game {

namespace {

/// A team index read from a stat, truncated; values out of the integer range give the smallest integer.
int TeamFromStat(float _Value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The largest int rounds up to 2147483648 as a float, so the strict comparison keeps out the
    // first value the cast could not hold. 2.9 gives 2.
    if (!(_Value > static_cast<float>(std::numeric_limits<int>::min()) &&
          _Value < static_cast<float>(std::numeric_limits<int>::max()))) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(_Value);
}

} // namespace

void CombatUnit_Raft::SetParts(CombatUnit_MoveBehaviour* _Move, engine::Transform* _SlotContainer) {
    m_Move = _Move;
    m_SlotContainer = _SlotContainer;
}

void CombatUnit_Raft::Init() {
    if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
        move->Init(*this, nullptr);
    }
}

void CombatUnit_Raft::Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
                           const OnDie& _DieCallback) {
    CombatUnit::Play(_TeamId, _EnemyTeamId, _DamageTakenCallback, _DieCallback);
    // Entering WAIT drops a target left from an earlier fight, so the first Update after this
    // searches with the new enemy team.
    ChangeState(State::WAIT);
}

void CombatUnit_Raft::Update() {
    CombatUnit::Update();
    switch (m_State) {
    case State::MOVE:
        m_MoveDuration += engine::CurrentContext().time.GetDeltaTime();
        // The time over the limit is dropped, not carried over, so two checks are at least one
        // full interval apart.
        if (m_MoveDuration > Constants::c_UnitStateCheckFrequency) {
            CheckStateInterrupt();
            m_MoveDuration = 0.f;
        }
        break;
    case State::WAIT:
        if (!m_TargetUnit) {
            m_TargetUnit = FindNearestEnemy();
            if (m_TargetUnit) {
                ChangeState(State::MOVE);
            }
        }
        break;
    case State::DIE:
        break;
    }
}

CombatUnit* CombatUnit_Raft::FindNearestEnemy() const {
    CombatManager* manager = CombatManager::Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    // The enemy team is read from the stat at each search, so a change of the stat counts from the
    // next one.
    const int enemyTeam = TeamFromStat(GetStat(Stats::c_EnemyTeamIndex));
    return manager->FindNearestUnit(GetTransform().GetPosition(), enemyTeam);
}

void CombatUnit_Raft::CheckStateInterrupt() {
    CombatUnit* nearest = FindNearestEnemy();
    CombatUnit_MoveBehaviour* move = m_Move.Get();
    // Compares with the behaviour's own target, the one being sailed to. No enemy left gives a
    // null nearest, which also differs from a live target and ends the move.
    if (m_State == State::MOVE && move != nullptr && nearest != move->GetTargetUnit()) {
        move->Stop();
        ChangeState(State::WAIT);
    }
}

void CombatUnit_Raft::ChangeState(State _State) {
    // The state is set first: a move that ends at once (the enemy already in reach) calls back to WAIT,
    // and that must not be overwritten by MOVE afterwards, or the raft waits for a move that never runs.
    m_State = _State;
    switch (_State) {
    case State::WAIT:
        m_TargetUnit = nullptr;
        break;
    case State::MOVE:
        m_MoveDuration = 0.f;
        if (CombatUnit_MoveBehaviour* move = m_Move.Get(); move != nullptr && m_TargetUnit) {
            move->Play(*m_TargetUnit,
                       CombatUnit_MoveBehaviour::OnMoveEnded::Bind<&CombatUnit_Raft::OnMoveEnded>(this));
        }
        break;
    case State::DIE:
        StartSequence(DieSequence());
        break;
    }
}

engine::Sequence CombatUnit_Raft::DieSequence() {
    co_await engine::NextFrame{};
}

void CombatUnit_Raft::OnMoveEnded(bool /*_Reached*/) {
    // Reached or not, the raft searches again; an enemy still nearest is simply chosen once more.
    ChangeState(State::WAIT);
}

void CombatUnit_Raft::TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) {
    CombatUnit::TakeDamage(_From, _Damage, _IsCritical);
    RequestSound(SoundId::RaftHit);
    // The state is read after the base class has taken the damage: if that led to Die, the state
    // is DIE here and must not go back to WAIT.
    if (m_State == State::MOVE) {
        ChangeState(State::WAIT);
    }
    onRefreshLife.Raise();
}

void CombatUnit_Raft::Heal(CombatUnit* _From, float _Amount) {
    CombatUnit::Heal(_From, _Amount);
    onRefreshLife.Raise();
}

void CombatUnit_Raft::Die() {
    CombatUnit::Die();
    // The move is stopped before DIE is set, so that a WAIT set by OnMoveEnded during the stop
    // would be overwritten and the raft stays dead.
    if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
        move->Stop();
    }
    ChangeState(State::DIE);
}

glm::vec3 CombatUnit_Raft::GetTarget(const glm::vec3& _FromPos) const {
    // The raft rocks every frame: the planks' places are worked out anew from the container's matrix.
    const engine::Transform* container = m_SlotContainer.Get();
    const std::optional<glm::vec3> nearest =
        container != nullptr ? container->NearestChildPosition(_FromPos) : std::nullopt;
    return nearest ? *nearest : CombatUnit::GetTarget(_FromPos);
}

void CombatUnit_Raft::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    // The base class applies the change first, so listeners to onRefreshLife that read the total
    // life find the new value. Speed and range are passed on as well, since the behaviour is given
    // its own modifier.
    CombatUnit::ApplyStatModifier(_Key, _Value, _Modifier);
    if (_Key == Stats::c_TotalLife) {
        onRefreshLife.Raise();
    } else if (_Key == Stats::c_Speed || _Key == Stats::c_Range) {
        if (CombatUnit_MoveBehaviour* move = m_Move.Get()) {
            move->ApplyStatModifier(_Key, _Value, _Modifier);
        }
    }
}

} // namespace game
