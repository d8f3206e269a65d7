#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Curve.h"
#include "game/core/SingletonMB.h"

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace game {

class CombatUnit;
class CombatUnit_Ally;
class CombatUnit_Raft;
class RaftSlot;

/// The player's vessel: a floor of planks, one under every unlocked grid cell, each carrying at most one
/// ally unit. It gives its combat unit life, speed and range when the fight is about to start, shows
/// that life on the head-up display, rocks gently while it lives and breaks up plank by plank when it
/// dies.
class Raft : public SingletonMB<Raft> {
public:
    using OnDead = engine::Event<>;

    /// Authored values of the raft.
    struct Settings {
        std::vector<std::string> m_RaftSlotPrefabs;
        std::string m_FoamPrefab;
        std::string m_FoamTrailPrefab;
        std::string m_AllyPoofFX;
        std::string m_AllyUpgradeFX;
        float m_Speed = 4.f;
        float m_Range = 20.f;
        float m_SlotSize = 1.1f;
        glm::vec2 m_RotationDurationRange{1.5f, 2.5f};
        float m_MaxZRotation = 2.f;
        engine::Curve m_RotationCurve = engine::Curve::EaseInOut();
        glm::vec2 m_ExplodeDurationRange{0.1f, 0.25f};
    };

    using SingletonMB::SingletonMB;

    /// Raised once when the raft's combat unit dies.
    OnDead onDead;

    void Configure(CombatUnit_Raft* _CombatUnit, engine::Transform* _SlotContainer,
                   engine::Transform* _FoamContainer, engine::Transform* _TopLeftCorner,
                   const Settings& _Settings);

    /// A plank's key: column × 1000 + row.
    static int GetSlotKey(glm::ivec2 _Coords) { return _Coords.x * 1000 + _Coords.y; }

    /// Lays the plank of a newly unlocked grid cell (once per cell).
    void CreateSlot(glm::ivec2 _Coords);
    bool HasSlot(glm::ivec2 _Coords) const;
    RaftSlot* GetSlot(glm::ivec2 _Coords) const;
    /// The planks' keys in the order they were laid.
    const std::vector<int>& GetSlotKeys() const { return m_SlotOrder; }
    /// The ally unit standing on the plank, or nullptr.
    CombatUnit_Ally* GetUnit(glm::ivec2 _Coords) const;
    /// Puts the unit on the plank (with an effect, an upgrade one for a merge), or clears the plank.
    void EquipUnit(glm::ivec2 _Coords, CombatUnit_Ally* _Unit, bool _IsMerge);
    /// Shows the combat unit's life on the head-up display.
    void RefreshLife();

    CombatUnit_Raft* GetCombatUnit() const { return m_CombatUnit.Get(); }

    void OnGameLoaded();
    void OnDamageTaken(CombatUnit& _Unit, float _Offset);
    void OnDie(CombatUnit& _Unit);

protected:
    void Awake() override;

private:
    engine::Sequence RockingSequence();
    engine::Sequence RockingLeg(float _MinAngle, float _MaxAngle);
    engine::Sequence BreakUpSequence();
    engine::GameObject* CreateFoam(const std::string& _Template, const glm::vec3& _LocalPosition);

    engine::Ref<CombatUnit_Raft> m_CombatUnit;
    engine::Subscription m_LifeRefresh;
    engine::Ref<engine::Transform> m_SlotContainer;
    engine::Ref<engine::Transform> m_FoamContainer;
    engine::Ref<engine::Transform> m_TopLeftCorner;
    Settings m_Settings;
    std::map<int, engine::Ref<RaftSlot>> m_RaftSlots;
    std::vector<int> m_SlotOrder;
};

} // namespace game
