#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/sequence/Sequence.h"
#include "game/stats/FeatureTable.h"
#include "game/stats/IStatModifier.h"
#include "game/stats/StatSheet.h"
#include "game/stats/TempStatTable.h"

#include <memory>
#include <string>

namespace game {

class AttackData;
class CombatUnit;
class CombatUnit_Model;

/// How a unit attacks, shared by allies and enemies. Once started on a target it waits out what is left
/// of its cooldown, plays the attack animation frame by frame, fires the hit at a set fraction of it,
/// and repeats every cooldown until its target dies or leaves its range, or it is stopped; then it tells
/// its owner. Its sheet holds "Cooldown", "Range" and the two team indexes.
class CombatUnit_AttackBehaviour : public engine::Component, public IStatModifier {
public:
    using OnStopped = engine::Callback<>;

    using engine::Component::Component;

    void Init(CombatUnit& _Unit, CombatUnit_Model* _Model);
    /// Keeps attacker, target and callback and starts the attack sequence.
    virtual void Play(CombatUnit& _From, CombatUnit& _To, const OnStopped& _Callback);
    /// Forgets attacker and target, calls the callback once if one is set (and forgets it), and ends the
    /// attack sequence. A second Stop calls nothing.
    virtual void Stop();

    CombatUnit* GetTargetUnit() const;
    /// While slowed, the cooldown is multiplied by _Power.
    void Slow(float _Power);
    void Unslow() { m_IsSlow = false; }
    /// "Cooldown" with its temporary modifiers, multiplied by the slow power while slowed.
    float GetCooldown() const;

    bool IsPlaying() const { return m_IsPlaying; }
    bool IsAttacking() const { return m_IsAttacking; }
    bool IsSlow() const { return m_IsSlow; }
    float GetSlowPower() const { return m_SlowPower; }
    /// Hits so far, over every play.
    int GetCount() const { return m_Count; }
    /// Scaled game time of the last hit.
    float GetLastAttackTime() const { return m_LastAttackTime; }
    CombatUnit* GetUnit() const;
    CombatUnit_Model* GetModel() const;

    // Values set on the unit's template.
    void SetAttackData(std::shared_ptr<const AttackData> _AttackData) {
        m_AttackData = std::move(_AttackData);
    }
    const std::shared_ptr<const AttackData>& GetAttackData() const { return m_AttackData; }
    /// The attack animation's state, its length in seconds, the fraction of it at which the hit happens,
    /// and the idle state.
    void SetAnimation(std::string _AttackStateName, float _AttackDuration, float _AttackHitPercent,
                      std::string _WaitStateName);
    const std::string& GetAttackStateName() const { return m_AttackStateName; }
    const std::string& GetWaitStateName() const { return m_WaitStateName; }
    float GetAttackDuration() const { return m_AttackDuration; }
    float GetAttackHitPercent() const { return m_AttackHitPercent; }

    // Stats, on its own tables.
    bool HasStat(StatName _Key) const override;
    float GetStat(StatName _Key) const override;
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;
    void ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value, ModifierType _Modifier) override;
    void UnapplyTempStatModifier(StatName _Key, int _Identifier) override;
    bool HasFeature(std::string_view _Key) const override;
    std::optional<std::vector<float>> GetFeature(std::string_view _Key) const override;
    void EnableFeature(std::string_view _Key, std::vector<float> _Params) override;
    void DisableFeature(std::string_view _Key) override;

protected:
    virtual void OnTargetOutOfRange() = 0;
    virtual void OnTargetDead() = 0;
    virtual void StartAttack() = 0;
    virtual void EndAttack() = 0;
    /// Counts the hit and notes its time.
    virtual void HitTarget();

    CombatUnit* GetAttacker() const;
    /// Scaled seconds since the game started.
    static float Now();

private:
    /// Cooldown wait, then attacks until stopped.
    engine::Sequence AttackSequence();
    /// Calls OnTargetDead or OnTargetOutOfRange when the target is gone, dead or beyond "Range" in z.
    void CheckTarget();
    void PlayState(const std::string& _Name, float _NormalizedTime) const;

    std::shared_ptr<const AttackData> m_AttackData;
    std::string m_AttackStateName;
    float m_AttackDuration = 0.f;
    float m_AttackHitPercent = 0.f;
    std::string m_WaitStateName;
    bool m_IsPlaying = false;
    bool m_IsAttacking = false;
    engine::Ref<CombatUnit> m_Attacker;
    engine::Ref<CombatUnit> m_TargetUnit;
    float m_LastAttackTime = 0.f;
    OnStopped m_Callback;
    bool m_HasCallback = false;
    engine::Ref<CombatUnit> m_Unit;
    engine::Ref<CombatUnit_Model> m_Model;
    int m_Count = 0;
    bool m_IsSlow = false;
    float m_SlowPower = 1.f;
    StatSheet m_Stats;
    TempStatTable m_TempStats;
    FeatureTable m_Features;
};

} // namespace game
