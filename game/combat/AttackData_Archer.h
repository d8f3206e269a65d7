#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The archer's hit, which may strike critically: with probability "CritChance" the damage is
/// multiplied by "CritDamage" and the critical effect is shown instead of the plain one.
class AttackData_Archer : public AttackData {
public:
    AttackData_Archer() = default;

    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<AttackData_Archer>(*this); }
    void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) override;
    /// Draws r in [0, 1]; the hit is critical when r <= the critical chance.
    void PlayAttack(const glm::vec3& _FromPos) override;
    SoundId GetAttackSound() const override { return SoundId::AttackArcher; }
    /// Also "m_CritHitFX".
    void ReadAuthored(const engine::JsonReader& _Reader) override;
    std::vector<std::pair<std::string, std::string>> ReferencedTemplates() const override;

    void SetCritHitFX(std::string _Template) { m_CritHitFX = std::move(_Template); }
    float GetCritChance() const { return m_CritChance; }
    float GetCritDamage() const { return m_CritDamage; }

private:
    std::string m_CritHitFX;
    float m_CritChance = 0.f;
    float m_CritDamage = 0.f;
};

} // namespace game
