#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The viking's hit, which bounces: at the impact, the damage becomes "Damage" × "BounceDamage", the
/// main target takes it, and one extra projectile flies from the impact to each of the "BounceCount"
/// other enemies nearest to it, carrying that same damage. An extra projectile only damages the unit it
/// was sent to: it never bounces again.
class AttackData_Viking : public AttackData {
public:
    AttackData_Viking() = default;

    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<AttackData_Viking>(*this); }
    /// Also reads "BounceCount" (rounded half to even) and "BounceDamage".
    void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) override;
    /// The bounces are launched also when the main target is gone.
    void PlayAttack(const glm::vec3& _FromPos) override;
    SoundId GetAttackSound() const override { return SoundId::AttackViking; }
    /// Also "m_ExtraDamagerPrefab", the projectile template of the bounces.
    void ReadAuthored(const engine::JsonReader& _Reader) override;
    std::vector<std::pair<std::string, std::string>> ReferencedTemplates() const override;

    void SetExtraDamagerPrefab(std::string _Template) { m_ExtraDamagerPrefab = std::move(_Template); }
    const std::string& GetExtraDamagerPrefab() const { return m_ExtraDamagerPrefab; }
    int GetBounceCount() const { return m_BounceCount; }
    float GetBounceDamage() const { return m_BounceDamage; }
    /// This copy is carried by an extra projectile.
    bool IsBounce() const { return m_IsBounce; }

private:
    /// The hit of an extra projectile: the carried damage and the hit effect on the unit it flew to.
    void PlayBounceHit(const glm::vec3& _FromPos);
    /// Builds an extra projectile at _FromPos flying to _Unit with a bounce copy of this hit.
    void LaunchBounce(CombatUnit& _Unit, const glm::vec3& _FromPos) const;

    std::string m_ExtraDamagerPrefab;
    int m_BounceCount = 0;
    float m_BounceDamage = 0.f;
    bool m_IsBounce = false;
};

} // namespace game
