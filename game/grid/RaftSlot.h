#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "game/combat/CombatUnitPlatform.h"

#include <memory>
#include <string>

namespace game {

class CombatUnit;

/// One plank: of the raft under an unlocked grid cell, or under an enemy. It carries at most one unit,
/// and when it explodes its model disappears, its foam shrinks away and its unit sinks.
class RaftSlot : public CombatUnitPlatform {
public:
    /// Authored values of a plank.
    struct Settings {
        float m_LocalYPos = 0.3f;
        std::string m_ExplodeFXPrefab;
        float m_UnitFallYOffset = 1.f;
        float m_UnitFallDuration = 0.6f;
        engine::Curve m_UnitFallCurve = engine::Curve::EaseIn();
        float m_FoamAnimDuration = 0.5f;
        engine::Curve m_FoamAnimCurve = engine::Curve::Linear();
    };

    using CombatUnitPlatform::CombatUnitPlatform;

    /// Its model and the authored values it shares with every plank of its kind.
    void Configure(engine::GameObject* _Model, std::shared_ptr<const Settings> _Settings);

    /// Stores the foam and foam-trail objects; either may be empty.
    void Init(const engine::Ref<engine::GameObject>& _Foam,
              const engine::Ref<engine::GameObject>& _Trail) override;
    bool IsBusy() const { return static_cast<bool>(m_Unit); }
    CombatUnit* GetUnit() const { return m_Unit.Get(); }
    /// Stores the unit; with _Place it stands on the plank, otherwise it stays where it is.
    void SetUnit(CombatUnit& _Unit, bool _Place) override;
    /// Forgets the unit.
    void ClearUnit() { m_Unit = nullptr; }
    void Explode() override;

    engine::GameObject* GetModel() const { return m_Model.Get(); }
    engine::GameObject* GetFoam() const { return m_Foam.Get(); }
    engine::GameObject* GetTrail() const { return m_Trail.Get(); }
    /// Those it was given, or the defaults of a plank that was never configured.
    const Settings& GetSettings() const { return m_Settings != nullptr ? *m_Settings : DefaultSettings(); }

private:
    static const Settings& DefaultSettings();
    engine::Sequence ShrinkSequence(engine::Ref<engine::GameObject> _Object);
    engine::Sequence FallSequence(engine::Ref<CombatUnit> _Unit);

    engine::Ref<engine::GameObject> m_Model;
    /// Shared, not copied: an enemy's plank is made with every enemy, and its curves are lists.
    std::shared_ptr<const Settings> m_Settings;
    engine::Ref<CombatUnit> m_Unit;
    engine::Ref<engine::GameObject> m_Foam;
    engine::Ref<engine::GameObject> m_Trail;
};

} // namespace game
