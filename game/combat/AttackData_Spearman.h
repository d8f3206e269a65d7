#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The spearman's hit, which sets the target on fire: after the damage, a burn of "BurnDuration"
/// seconds ticks every authored tick duration, and its ticks together are worth "Damage" ×
/// "BurnDamage", each tick taken as a share of the victim's "TotalLife".
class AttackData_Spearman : public AttackData {
public:
    AttackData_Spearman() = default;

    std::unique_ptr<AttackData> Clone() const override {
        return std::make_unique<AttackData_Spearman>(*this);
    }
    void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) override;
    /// Hit effect, damage, then the burn (also on a target the hit just killed, where it never ticks). A
    /// burn shorter than one tick starts nothing.
    void PlayAttack(const glm::vec3& _FromPos) override;
    SoundId GetAttackSound() const override { return SoundId::AttackSpearman; }
    /// Also "m_TickDuration", which must be above 0.
    void ReadAuthored(const engine::JsonReader& _Reader) override;

    float GetTickDuration() const { return m_TickDuration; }
    void SetTickDuration(float _Seconds) { m_TickDuration = _Seconds; }
    float GetBurnDuration() const { return m_BurnDuration; }
    float GetBurnDamage() const { return m_BurnDamage; }
    /// How many ticks the burn lasts: the whole ticks within the burn duration.
    int GetTickCount() const;

private:
    float m_TickDuration = 0.5f;
    float m_BurnDuration = 0.f;
    float m_BurnDamage = 0.f;
};

} // namespace game
