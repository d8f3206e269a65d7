#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The wizard's hit, which damages an area: every other enemy strictly within "AOERadius" of the impact
/// (in the horizontal plane) takes "AOEDamage" × "Damage", also when the main target is already gone;
/// the main target takes the full damage.
class AttackData_Wizard : public AttackData {
public:
    AttackData_Wizard() = default;

    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<AttackData_Wizard>(*this); }
    void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) override;
    /// Area damage, area effect, then the main hit.
    void PlayAttack(const glm::vec3& _FromPos) override;
    SoundId GetAttackSound() const override { return SoundId::AttackWizard; }
    /// Also "m_AOEFX".
    void ReadAuthored(const engine::JsonReader& _Reader) override;
    std::vector<std::pair<std::string, std::string>> ReferencedTemplates() const override;

    void SetAOEFX(std::string _Template) { m_AOEFX = std::move(_Template); }
    float GetAOERadius() const { return m_AOERadius; }
    float GetAOEDamage() const { return m_AOEDamage; }

private:
    std::string m_AOEFX;
    float m_AOERadius = 0.f;
    float m_AOEDamage = 0.f;
};

} // namespace game
