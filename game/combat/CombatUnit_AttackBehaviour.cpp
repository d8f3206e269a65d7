/*
 * Drives an attack as a coroutine that spans many frames. Play stores who fights whom and starts
 * the sequence, which waits out the cooldown, advances the animation by hand, checks the target
 * every frame of it and fires the hit once per attack. Derived classes decide what happens through
 * the hooks, and a hook may call Stop, so the sequence tests the playing flags after calling them.
 * The time of the last hit survives from one play to the next, so restarting does not skip the
 * cooldown.
 */
#include "game/combat/CombatUnit_AttackBehaviour.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Transform.h"
#include "game/combat/AttackData.h"
#include "game/combat/CombatUnit.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/stats/GameSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

// The model may be null; PlayState then does nothing and the attack runs without animation.
void CombatUnit_AttackBehaviour::Init(CombatUnit& _Unit, CombatUnit_Model* _Model) {
    m_Unit = &_Unit;
    m_Model = _Model;
}

void CombatUnit_AttackBehaviour::SetAnimation(std::string _AttackStateName, float _AttackDuration,
                                              float _AttackHitPercent, std::string _WaitStateName) {
    m_AttackStateName = std::move(_AttackStateName);
    m_AttackDuration = _AttackDuration;
    m_AttackHitPercent = _AttackHitPercent;
    m_WaitStateName = std::move(_WaitStateName);
}

void CombatUnit_AttackBehaviour::Play(CombatUnit& _From, CombatUnit& _To, const OnStopped& _Callback) {
    // One attack sequence at a time: a new play replaces a running one.
    StopAllSequences();
    m_Attacker = &_From;
    m_TargetUnit = &_To;
    m_Callback = _Callback;
    // Remembers whether a real callback was given, so that Stop never calls an empty one. The
    // callback of a play that is being replaced is overwritten here without being called.
    m_HasCallback = !(_Callback == OnStopped{});
    m_IsPlaying = true;
    m_IsAttacking = true;
    // Comes last because the sequence relies on the flags, attacker and target set above.
    StartSequence(AttackSequence());
}

// Clears the state first, so the callback already sees a behaviour that is neither playing nor
// attacking.
void CombatUnit_AttackBehaviour::Stop() {
    m_IsPlaying = false;
    m_IsAttacking = false;
    m_Attacker = nullptr;
    m_TargetUnit = nullptr;
    if (m_HasCallback) {
        // The callback is taken out of the member and its flag cleared before the call, so a Stop
        // made from inside the callback does not call it again.
        const OnStopped callback = std::exchange(m_Callback, OnStopped{});
        m_HasCallback = false;
        callback();
    }
    StopAllSequences();
}

CombatUnit* CombatUnit_AttackBehaviour::GetTargetUnit() const {
    return m_TargetUnit.Get();
}

CombatUnit* CombatUnit_AttackBehaviour::GetAttacker() const {
    return m_Attacker.Get();
}

CombatUnit* CombatUnit_AttackBehaviour::GetUnit() const {
    return m_Unit.Get();
}

CombatUnit_Model* CombatUnit_AttackBehaviour::GetModel() const {
    return m_Model.Get();
}

// A new slow replaces the power of the previous one; they do not stack.
void CombatUnit_AttackBehaviour::Slow(float _Power) {
    m_IsSlow = true;
    m_SlowPower = _Power;
}

// A power above 1 lengthens the wait: a cooldown of 2 seconds with a power of 1.5 gives 3. The
// sequence reads this once when it starts, so a slow applied during a play takes effect at the
// next one.
float CombatUnit_AttackBehaviour::GetCooldown() const {
    const float cooldown = GetStat(Stats::c_Cooldown);
    return m_IsSlow ? cooldown * m_SlowPower : cooldown;
}

float CombatUnit_AttackBehaviour::Now() {
    return static_cast<float>(engine::CurrentContext().time.GetTime());
}

// The cooldown left at the next Play is counted from this moment, not from the start of the
// attack. An override that does not call this version leaves both the count and the time
// unchanged.
void CombatUnit_AttackBehaviour::HitTarget() {
    ++m_Count;
    m_LastAttackTime = Now();
}

void CombatUnit_AttackBehaviour::PlayState(const std::string& _Name, float _NormalizedTime) const {
    if (CombatUnit_Model* model = m_Model.Get()) {
        model->PlayAnim(_Name, _NormalizedTime);
    }
}

// Reports at most one reason per call, and tests for a dead or vanished target first because the
// range test below needs both units.
void CombatUnit_AttackBehaviour::CheckTarget() {
    CombatUnit* target = m_TargetUnit.Get();
    const CombatUnit* attacker = m_Attacker.Get();
    if (target == nullptr || !target->IsAlive()) {
        OnTargetDead();
        return;
    }
    if (attacker == nullptr) {
        // The attacker went away while attacking: there is nobody left to be in range of.
        OnTargetOutOfRange();
        return;
    }
    // Measures between aim points rather than unit positions, and only along z. With a range of 5,
    // points at z 1 and 6 are still in range, while 1 and 6.1 are not.
    const float attackerZ = attacker->GetTarget(target->GetTransform().GetPosition()).z;
    const float targetZ = target->GetTarget(GetTransform().GetPosition()).z;
    if (std::abs(attackerZ - targetZ) > GetStat(Stats::c_Range)) {
        OnTargetOutOfRange();
    }
}

engine::Sequence CombatUnit_AttackBehaviour::AttackSequence() {
    const float cooldown = GetCooldown();
    // Example: with a cooldown of 2 and the last hit 0.5 seconds ago, 1.5 seconds remain. After 10
    // seconds the result is negative and the attack starts without waiting.
    const float remaining = cooldown - (Now() - m_LastAttackTime);
    if (remaining >= 0.f) {
        // Caps the wait at one cooldown, even if the last hit's time lies ahead of the clock.
        const float wait = std::min(remaining, cooldown);
        if (wait > 0.f) {
            PlayState(m_WaitStateName, 0.f);
            co_await engine::WaitSeconds(wait);
        }
    }
    const engine::Time& clock = engine::CurrentContext().time;
    while (true) {
        if (!m_IsAttacking) {
            co_return;
        }
        StartAttack();
        PlayState(m_AttackStateName, 0.f);
        float progress = 0.f;
        bool hitDone = false;
        do {
            // Runs before progress is added, so a target lost since the last frame stops the
            // attack before a hit can fire.
            CheckTarget();
            // A hook called by CheckTarget may have stopped the behaviour; without this test the
            // frame would go on and could still hit.
            if (!m_IsPlaying) {
                co_return;
            }
            // An attack without a length is over in one frame.
            progress += m_AttackDuration > 0.f ? clock.GetDeltaTime() / m_AttackDuration : 1.f;
            // The animation is set to an explicit position each frame, which keeps it in step with
            // the hit timing below.
            PlayState(m_AttackStateName, progress);
            // Fires on the first frame at or past the mark. With a duration of 0.5 and frames of
            // 0.1 seconds, progress goes 0.2, 0.4, 0.6, so a mark of 0.5 hits on the third frame.
            // A long frame cannot skip the hit, since the last step reaches at least 1 and the
            // mark is read as a fraction.
            if (!hitDone && progress >= m_AttackHitPercent) {
                hitDone = true;
                HitTarget();
            }
            co_await engine::NextFrame();
        } while (progress < 1.f);
        PlayState(m_WaitStateName, 0.f);
        EndAttack();
        // EndAttack may have stopped the behaviour as well, in which case there is no next round
        // to wait for.
        if (!m_IsPlaying) {
            co_return;
        }
        // The animation has used up part of the cooldown: with a cooldown of 2 and a duration of
        // 0.5, it waits 1.5, so attacks start about 2 seconds apart.
        co_await engine::WaitSeconds(cooldown - m_AttackDuration);
    }
}

bool CombatUnit_AttackBehaviour::HasStat(StatName _Key) const {
    return GameSystem::HasStat(m_Stats, _Key);
}

// Combines the permanent sheet with the temporary table on every read, so cooldown and range
// changes need no refresh step.
float CombatUnit_AttackBehaviour::GetStat(StatName _Key) const {
    return GameSystem::GetStat(m_Stats, m_TempStats, _Key);
}

// Accepts any stat; choosing which ones belong here is left to the owning unit.
void CombatUnit_AttackBehaviour::ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) {
    GameSystem::ApplyStatModifier(m_Stats, _Key, _Value, _Modifier);
}

// Kept in a table apart from m_Stats, so removing the modifier by its identifier does not have to
// undo anything on the permanent sheet.
void CombatUnit_AttackBehaviour::ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value,
                                                       ModifierType _Modifier) {
    GameSystem::ApplyTempStatModifier(m_TempStats, _Key, _Identifier, _Value, _Modifier);
}

void CombatUnit_AttackBehaviour::UnapplyTempStatModifier(StatName _Key, int _Identifier) {
    GameSystem::UnapplyTempStatModifier(m_TempStats, _Key, _Identifier);
}

bool CombatUnit_AttackBehaviour::HasFeature(std::string_view _Key) const {
    return GameSystem::HasFeature(m_Features, _Key);
}

std::optional<std::vector<float>> CombatUnit_AttackBehaviour::GetFeature(std::string_view _Key) const {
    return GameSystem::GetFeature(m_Features, _Key);
}

// Features live in this behaviour's own table, separate from its stats.
void CombatUnit_AttackBehaviour::EnableFeature(std::string_view _Key, std::vector<float> _Params) {
    GameSystem::EnableFeature(m_Features, _Key, std::move(_Params));
}

void CombatUnit_AttackBehaviour::DisableFeature(std::string_view _Key) {
    GameSystem::DisableFeature(m_Features, _Key);
}

} // namespace game
