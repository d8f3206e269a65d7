#pragma once

#include "engine/math/Curve.h"
#include "game/combat/CombatUnit.h"

namespace game {

/// A stationary target of the player's team: it shows its life on the head-up display and pulses in
/// scale whenever it is hit.
class CombatUnit_Base : public CombatUnit {
public:
    using CombatUnit::CombatUnit;

    /// The hit pulse: its length in seconds of game time, the scale it starts from, and the curve that
    /// blends from that scale back to 1. The length must be positive.
    void SetPulse(float _Duration, float _Factor, engine::Curve _Curve);

    /// The base hit, then a new pulse from its start.
    void TakeDamage(CombatUnit* _From, float _Damage, bool _IsCritical) override;
    void RefreshLife() override;

private:
    engine::Sequence PulseSequence();

    float m_PulseDuration = 0.2f;
    float m_PulseFactor = 1.2f;
    engine::Curve m_PulseCurve = engine::Curve::Linear();
};

} // namespace game
