#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine

namespace game {

class AttackData;
class CombatDamager;
class CombatUnit;
class CombatUnitPlatform;

/// The visual model of a unit: what its animator was told (triggers set, the state played and at which
/// normalised time), the spot its damagers leave from and their template, and for an enemy the floating
/// platform under it. What it is told is kept as plain data and, when the model has an animator, passed
/// on to it so the window shows the motion.
class CombatUnit_Model : public engine::Component {
public:
    using engine::Component::Component;

    /// Builds the damager template at the damager spot's position and rotation (not as a child) and
    /// starts it with the hit. nullptr when the model has no damager template or it is unknown.
    CombatDamager* CreateDamager(CombatUnit* _From, CombatUnit* _Target,
                                 std::unique_ptr<AttackData> _AttackData);

    /// Sets an animator trigger.
    void PlayAnim(const std::string& _Name);
    /// Resets an animator trigger.
    void ResetAnim(const std::string& _Name);
    /// Plays the named animator state on the first layer at a normalised time (0 to 1). A state the
    /// animator does not have is reported once and otherwise only recorded.
    void PlayAnim(const std::string& _Name, float _NormalizedTime);

    /// Sets up the platform under an enemy: its effect objects, then the unit, left where it is.
    void InitSlot(CombatUnit& _Unit);
    void ExplodeSlot();
    /// Builds the death effect at the model's position with no rotation, when it has one.
    void PlayDie();
    /// A hit shows nothing on the model itself.
    void PlayHit() {}

    // What the animator was told.
    /// Set and not reset since.
    bool IsTriggerSet(const std::string& _Name) const;
    /// How many times the trigger was set, for views and checks that follow the model.
    int GetTriggerCount(const std::string& _Name) const;
    const std::string& GetLastTrigger() const { return m_LastTrigger; }
    const std::string& GetStateName() const { return m_StateName; }
    float GetNormalizedTime() const { return m_NormalizedTime; }

    // Values set on the model's template.
    /// The animator the model's calls are passed on to; none keeps them as plain data only.
    void SetAnimator(engine::Animator* _Animator);
    engine::Animator* GetAnimator() const;
    void SetDamagerSpot(engine::Transform* _Spot);
    engine::Transform* GetDamagerSpot() const;
    void SetDamagerPrefab(std::string _Template) { m_DamagerPrefab = std::move(_Template); }
    const std::string& GetDamagerPrefab() const { return m_DamagerPrefab; }
    void SetSlot(CombatUnitPlatform* _Slot);
    CombatUnitPlatform* GetSlot() const;
    void SetFoam(engine::GameObject* _Foam, engine::GameObject* _FoamTrail);
    void SetDieFX(std::string _Template) { m_DieFX = std::move(_Template); }

protected:
    bool WantsFrameCalls() const override { return false; }

private:
    /// What the model knows of one trigger it was told of.
    struct TriggerRecord {
        std::string name;
        int count = 0;
        bool set = false;
    };
    /// The record of that trigger, made when missing.
    TriggerRecord& RecordOf(const std::string& _Name);
    const TriggerRecord* FindRecord(const std::string& _Name) const;

    /// A unit sends its model a handful of triggers, over and over: a short list in the order they were
    /// first sent is searched faster than a tree and costs one block instead of one per name.
    std::vector<TriggerRecord> m_Triggers;
    std::string m_LastTrigger;
    std::string m_StateName;
    float m_NormalizedTime = 0.f;
    /// States asked for that the animator does not have, reported once each.
    std::set<std::string, std::less<>> m_MissingStates;

    engine::Ref<engine::Animator> m_Animator;

    engine::Ref<engine::Transform> m_DamagerSpot;
    std::string m_DamagerPrefab;
    engine::Ref<CombatUnitPlatform> m_Slot;
    engine::Ref<engine::GameObject> m_Foam;
    engine::Ref<engine::GameObject> m_FoamTrail;
    std::string m_DieFX;
};

} // namespace game
