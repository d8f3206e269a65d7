#pragma once

#include "game/combat/AttackData.h"

namespace game {

/// The brute's hit, which slows its target on every "SlowFrequency"-th hit of the unit (with 3: the
/// 3rd, 6th, 9th ...; a frequency of 0 never slows).
class AttackData_Brute : public AttackData {
public:
    AttackData_Brute() = default;

    std::unique_ptr<AttackData> Clone() const override { return std::make_unique<AttackData_Brute>(*this); }
    /// Also keeps the hit's number and reads the slow stats (the frequency rounded half to even).
    void PrepareAttack(CombatUnit* _From, CombatUnit* _To, int _AttackCount) override;
    /// The slow first when due, then the hit effect and the damage.
    void PlayAttack(const glm::vec3& _FromPos) override;
    SoundId GetAttackSound() const override { return SoundId::AttackBrute; }

    int GetAttackCount() const { return m_AttackCount; }
    int GetSlowFrequency() const { return m_SlowFrequency; }
    float GetSlowDuration() const { return m_SlowDuration; }
    float GetSlowPower() const { return m_SlowPower; }

private:
    bool IsSlowingHit() const { return m_SlowFrequency != 0 && m_AttackCount % m_SlowFrequency == 0; }

    int m_AttackCount = 0;
    int m_SlowFrequency = 0;
    float m_SlowDuration = 0.f;
    float m_SlowPower = 0.f;
};

} // namespace game
