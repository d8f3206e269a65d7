#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "game/stats/IStatModifier.h"
#include "game/stats/StatSheet.h"
#include "game/stats/TempStatTable.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The base of everything that fights: ally units, enemies, the raft. It owns the unit's stat sheet and
/// life, the slow and burn effects with their timers, the floating damage and heal numbers, and the
/// events its manager listens to. It stays in the combat registry from creation to destruction.
///
/// Created, it is registered but neither playing nor alive. Play starts it (playing, alive); Die leaves it
/// playing but not alive; Stop ends its acting. Only between Play and Stop does it take damage or heal,
/// and only then do its timers run (on scaled time).
class CombatUnit : public engine::Component, public IStatModifier {
public:
    using OnDamageTaken = engine::Callback<CombatUnit&, float>;
    using OnDie = engine::Callback<CombatUnit&>;

    /// Raised after each damage taken, with the full damage received.
    engine::Event<CombatUnit&, float> onDamageTaken;
    /// Raised when the unit dies.
    engine::Event<CombatUnit&> onDie;

    using engine::Component::Component;

    /// Prepares the subclass's behaviours; called after the unit's model is built and before its stats.
    virtual void Init() {}
    /// Sets both team indexes, joins each callback unless it is already in its list, and starts acting.
    virtual void Play(int _TeamId, int _EnemyTeamId, const OnDamageTaken& _DamageTakenCallback,
                      const OnDie& _DieCallback);
    virtual void Stop() { m_IsPlaying = false; }
    /// Shows the number, lowers "Life" (with no reduction of any kind), dies at or below 0 and raises
    /// onDamageTaken. _From may be nullptr (burn ticks). Ignored unless playing and alive.
    virtual void TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical);
    /// Raises "Life" up to "TotalLife"; a unit of team 0 shows the amount. Ignored unless playing and alive.
    virtual void Heal(CombatUnit* _From, float _Amount);
    /// Marks the unit dead and raises onDie; its manager stops and removes it.
    virtual void Die();
    /// The unit's forward direction.
    virtual glm::vec3 GetTargetDir() const;
    /// Called after every change of "Life" or "TotalLife", for units that draw their life.
    virtual void RefreshLife() {}
    /// Where to aim at this unit: its position raised by half its height.
    virtual glm::vec3 GetTarget(const glm::vec3& _FromPos) const;
    /// Starts a slow, or keeps the stronger (smaller) power and the longer duration of the running one.
    virtual void Slow(float _Duration, float _Power);
    virtual void Unslow();
    /// Starts a burn that deals _TickDamage × "TotalLife" every _TickDuration seconds; re-burning keeps
    /// the longer duration, the shorter ticks and the stronger damage, and restarts the tick timer.
    virtual void Burn(float _Duration, float _TickDuration, float _TickDamage);
    virtual void Unburn();

    // Stats. Team indexes, "TotalLife" and "Life" are handled here; subclasses route other stats to the
    // sheet that uses them after calling this base.
    bool HasStat(StatName _Key) const final;
    float GetStat(StatName _Key) const final;
    /// Team indexes go to the sheet. "TotalLife" moves "Life" by the same amount (clamped to [0, max]);
    /// "Life" is capped at "TotalLife" (never floored) and a real rise that is not an override shows the
    /// heal effect. Both then call RefreshLife. Other stats are ignored here.
    void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) override;
    void ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value, ModifierType _Modifier) override;
    void UnapplyTempStatModifier(StatName _Key, int _Identifier) override;
    /// A unit has no features.
    bool HasFeature(std::string_view /*_Key*/) const final { return false; }
    std::optional<std::vector<float>> GetFeature(std::string_view /*_Key*/) const final {
        return std::nullopt;
    }
    void EnableFeature(std::string_view /*_Key*/, std::vector<float> /*_Params*/) override {}
    void DisableFeature(std::string_view /*_Key*/) override {}

    /// "AllyTeamIndex" and "EnemyTeamIndex" truncated toward zero, kept as they change.
    int GetTeamIndex() const { return m_TeamIndex; }
    int GetEnemyTeamIndex() const { return m_EnemyTeamIndex; }

    bool IsPlaying() const { return m_IsPlaying; }
    /// Alive in the fight (between Play and Die). Whether the object itself still exists is asked
    /// through a Ref, or engine::Object::IsAlive().
    bool IsAlive() const { return m_IsAlive; }
    bool IsSlow() const { return m_IsSlow; }
    bool IsBurning() const { return m_IsBurning; }
    /// "Life" / "TotalLife"; 0 for a unit without maximum life.
    float GetLifePercent() const;

    float GetSlowPower() const { return m_SlowPower; }
    float GetSlowRemainingTime() const { return m_SlowRemTime; }
    float GetBurnRemainingTime() const { return m_BurnRemTime; }
    float GetBurnTickDuration() const { return m_BurnTickDuration; }
    float GetBurnTickRemainingTime() const { return m_BurnTickRemTime; }
    float GetBurnTickDamage() const { return m_BurnTickDamage; }
    /// The running effect objects, empty when none is shown.
    const engine::Ref<engine::Component>& GetSlowFXInstance() const { return m_SlowFXInstance; }
    const engine::Ref<engine::Component>& GetBurnFXInstance() const { return m_BurnFXInstance; }

    // Values set on the scene object.
    /// Hidden from the registry's searches; still takes damage when hit.
    bool IsInvulnerable() const { return m_IsInvul; }
    void SetInvulnerable(bool _IsInvul) { m_IsInvul = _IsInvul; }
    float GetHeight() const { return m_Height; }
    void SetHeight(float _Height) { m_Height = _Height; }
    /// Effect templates by name; an empty name shows nothing.
    void SetBurnFX(std::string _Template) { m_BurnFX = std::move(_Template); }
    void SetSlowFX(std::string _Template) { m_SlowFX = std::move(_Template); }
    void SetHealFX(std::string _Template) { m_HealFX = std::move(_Template); }

protected:
    /// Registers in the combat registry and joins the end of the chapter.
    void Awake() override;
    /// Runs the slow and burn timers.
    void Update() override;
    /// Leaves the registry and the end of the chapter.
    void OnDestroy() override;

    StatSheet& Stats() { return m_Stats; }
    const StatSheet& Stats() const { return m_Stats; }
    TempStatTable& TempStats() { return m_TempStats; }

    /// Shows a floating text at a world position through the feedback view (and the main camera).
    void ShowFloatingText(const std::string& _Text, const glm::vec4& _Color,
                          const glm::vec3& _WorldPos) const;
    /// Builds an effect template as a child of the unit at its position with no rotation; empty when the
    /// name is empty or unknown.
    engine::Ref<engine::Component> SpawnEffect(const std::string& _Template);

private:
    void OnGameFinished() { Stop(); }
    /// Reads the team indexes again after a change of _Key, if it is one of them; the registry files
    /// units by team and hears of every change of "AllyTeamIndex".
    void TellTeamChange(StatName _Key);
    bool IsOfPlayerTeam() const;
    /// Where the floating text of a hit or a heal from _From starts.
    glm::vec3 TextPosition(const CombatUnit* _From) const;
    void ApplyTotalLife(float _Value, ModifierType _Modifier);
    void ApplyLife(float _Value, ModifierType _Modifier);
    void UpdateSlow(float _DeltaTime);
    void UpdateBurn(float _DeltaTime);
    void DestroyEffect(engine::Ref<engine::Component>& _Instance);

    // What every frame reads (the timers' flags, the aim, the teams) comes first, together.
    bool m_IsPlaying = false;
    bool m_IsAlive = false;
    bool m_IsSlow = false;
    bool m_IsBurning = false;
    bool m_IsInvul = false;
    float m_Height = 0.f;
    int m_TeamIndex = 0;
    int m_EnemyTeamIndex = 0;

    std::string m_BurnFX;
    std::string m_SlowFX;
    std::string m_HealFX;

    float m_SlowPower = 1.f;
    float m_SlowRemTime = 0.f;
    engine::Ref<engine::Component> m_SlowFXInstance;

    float m_BurnRemTime = 0.f;
    float m_BurnTickDuration = 0.f;
    float m_BurnTickRemTime = 0.f;
    float m_BurnTickDamage = 0.f;
    engine::Ref<engine::Component> m_BurnFXInstance;

    StatSheet m_Stats;
    TempStatTable m_TempStats;
};

} // namespace game
