/*
 * Turns one unit template's JSON into a plain record of values and later turns that record into
 * live components. Read fills the fields shared by both kinds, then the enemy-only ones, and Build
 * adds the unit, its attack and, for an enemy, movement and an optional aim shape to a root
 * object. The attack data asset is only named by Read, so its resolved pointer has to be filled in
 * before Build runs.
 */
#include "game/combat/CombatUnitTemplateData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_AttackDistantBehaviour.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/combat/Target_Circle.h"
#include "game/combat/Target_Point.h"
#include "game/combat/Target_Segment.h"

namespace game {

namespace {

using TargetKind = CombatUnitTemplateData::TargetKind;

// Reads the block that both kinds of unit must have. The asset name is stored as text; nothing is
// looked up here.
void ReadAttack(const engine::JsonReader& _Attack, CombatUnitTemplateData& _Data) {
    _Data.m_AttackData = _Attack.Required<std::string>("m_AttackData");
    _Data.m_AttackStateName = _Attack.Required<std::string>("m_AttackStateName");
    _Data.m_WaitStateName = _Attack.Required<std::string>("m_WaitStateName");
    // The attack animation's speed divides by its duration; the hit lands at a share of it.
    _Data.m_AttackDuration = _Attack.Required<float>("m_AttackDuration", engine::ranges::c_Duration);
    // The hit point is a share of the duration, not a time: 0.4 of a 2 second attack lands 0.8
    // seconds in.
    _Data.m_AttackHitPercent = _Attack.Required<float>("m_AttackHitPercent", engine::ranges::c_Fraction);
}

/// A shape enemies aim at: its kind and the field that gives its size (none for a point).
struct AimShape {
    TargetKind kind;
    const char* sizeField;
};

/// The aim shapes a unit's "m_Kind" names.
constexpr engine::NamedChoices<AimShape, 3> c_AimShapes{{
    {"Point", {TargetKind::POINT, nullptr}},
    {"Circle", {TargetKind::CIRCLE, "m_Radius"}},
    {"Segment", {TargetKind::SEGMENT, "m_Size"}},
}};

// Looks the kind up in the shape table, which also says which JSON field holds the size, so a new
// shape with one size needs a table row here and a case in AddAimShape.
void ReadAimShape(const engine::JsonReader& _Target, CombatUnitTemplateData& _Data) {
    const std::string kind = _Target.Required<std::string>("m_Kind");
    _Data.m_TargetOffset = _Target.Optional("m_Offset", glm::vec3(0.f), engine::ranges::c_Position);
    if (const auto* shape = engine::FindChoice(c_AimShapes, kind)) {
        _Data.m_TargetKind = shape->value.kind;
        // A point has no size field, so m_TargetSize keeps its default of 0 and AddAimShape does
        // not use it.
        if (shape->value.sizeField != nullptr) {
            _Data.m_TargetSize = _Target.Required<float>(shape->value.sizeField, engine::ranges::c_Size);
        }
    } else if (_Target.Has("m_Kind")) {
        // Reached only when the key is present but names no listed shape; a missing key was
        // already asked for through Required above.
        _Target.Child("m_Kind").Fail(engine::OneOf(c_AimShapes));
    }
}

// The aim shape is optional. Without "m_Target" the kind stays NONE, and AddAimShape later returns
// null.
void ReadEnemy(const engine::JsonReader& _Reader, CombatUnitTemplateData& _Data) {
    _Data.m_MoveTrigger = _Reader.Required<std::string>("m_MoveTrigger");
    _Data.m_DeathTrigger = _Reader.Required<std::string>("m_DeathTrigger");
    _Data.m_DeathDelay = _Reader.Required<float>("m_DeathDelay", engine::ranges::c_Delay);
    if (_Reader.Has("m_Target")) {
        ReadAimShape(_Reader.Child("m_Target"), _Data);
    }
}

// Puts the shape on a child object of the unit rather than on the unit itself, so that it can sit
// at its own offset and follow the unit. Returns null when the template has no shape.
Target* AddAimShape(engine::GameObject& _Root, const CombatUnitTemplateData& _Data) {
    if (_Data.m_TargetKind == TargetKind::NONE) {
        return nullptr;
    }
    engine::GameObject& object = _Root.GetScene().CreateGameObject("Target", &_Root.GetTransform());
    // The offset is local to the unit's transform, so it must be set on the child after it is
    // parented.
    object.GetTransform().SetLocalPosition(_Data.m_TargetOffset);
    switch (_Data.m_TargetKind) {
    case TargetKind::CIRCLE: {
        auto& circle = object.AddComponent<Target_Circle>();
        circle.SetRadius(_Data.m_TargetSize);
        return &circle;
    }
    case TargetKind::SEGMENT: {
        auto& segment = object.AddComponent<Target_Segment>();
        segment.SetSize(_Data.m_TargetSize);
        return &segment;
    }
    // Only POINT gets here, as NONE has already returned above; a kind added to the enum without
    // its own case would become a point too.
    default:
        return &object.AddComponent<Target_Point>();
    }
}

// Takes the base class so that allies and enemies share the same setup; values that only one kind
// has are set in Build.
void SetUpUnit(CombatUnit& _Unit, const CombatUnitTemplateData& _Data) {
    _Unit.SetHeight(_Data.m_Height);
    _Unit.SetInvulnerable(_Data.m_IsInvul);
    _Unit.SetBurnFX(_Data.m_BurnFX);
    _Unit.SetSlowFX(_Data.m_SlowFX);
    _Unit.SetHealFX(_Data.m_HealFX);
}

// Both kinds get the same attack component. It is returned as the base type because the units know
// it only through that interface.
CombatUnit_AttackBehaviour& AddAttack(engine::GameObject& _Root, const CombatUnitTemplateData& _Data) {
    auto& attack = _Root.AddComponent<CombatUnit_AttackDistantBehaviour>();
    // Passes the resolved asset, not the name that Read stored.
    attack.SetAttackData(_Data.m_ResolvedAttackData);
    attack.SetAnimation(_Data.m_AttackStateName, _Data.m_AttackDuration, _Data.m_AttackHitPercent,
                        _Data.m_WaitStateName);
    return attack;
}

} // namespace

CombatUnitTemplateData CombatUnitTemplateData::Read(const engine::JsonReader& _Reader) {
    CombatUnitTemplateData data;
    data.m_Name = _Reader.AssetName();
    data.m_File = _Reader.File();
    const std::string kind = _Reader.Required<std::string>("m_Kind");
    // Anything but "Enemy" is treated as an ally from here on, so a wrong kind never leads to the
    // enemy fields being read.
    data.m_IsEnemy = kind == "Enemy";
    if (kind != "Ally" && kind != "Enemy" && _Reader.Has("m_Kind")) {
        _Reader.Child("m_Kind").Fail("\"Ally\" or \"Enemy\"");
    }
    data.m_Height = _Reader.Required<float>("m_Height", engine::ranges::c_Size);
    data.m_IsInvul = _Reader.Optional("m_IsInvul", false);
    data.m_BurnFX = _Reader.Optional<std::string>("m_BurnFX", "");
    data.m_SlowFX = _Reader.Optional<std::string>("m_SlowFX", "");
    data.m_HealFX = _Reader.Optional<std::string>("m_HealFX", "");
    data.m_WaitTrigger = _Reader.Required<std::string>("m_WaitTrigger");
    ReadAttack(_Reader.Child("m_Attack"), data);
    // Enemy keys in an ally's file, "m_Target" included, are not looked at.
    if (data.m_IsEnemy) {
        ReadEnemy(_Reader, data);
    }
    return data;
}

// Leaves the record unchanged, and returns the unit as a plain component whichever kind was built.
engine::Component& CombatUnitTemplateData::Build(engine::GameObject& _Root) const {
    if (!m_IsEnemy) {
        auto& ally = _Root.AddComponent<CombatUnit_Ally>();
        SetUpUnit(ally, *this);
        ally.SetWaitTrigger(m_WaitTrigger);
        ally.SetAttack(&AddAttack(_Root, *this));
        return ally;
    }
    // Under an enemy: its aim shape and the model it is given once built.
    _Root.GetTransform().ReserveChildren(2);
    auto& enemy = _Root.AddComponent<CombatUnit_Enemy>();
    SetUpUnit(enemy, *this);
    enemy.SetTriggers(m_WaitTrigger, m_DeathTrigger);
    enemy.SetDeathDelay(m_DeathDelay);
    auto& move = _Root.AddComponent<CombatUnit_MoveBehaviour>();
    move.SetMoveTrigger(m_MoveTrigger);
    // The enemy needs both behaviours, whereas the ally above receives only an attack, since it
    // never moves.
    enemy.SetBehaviours(&move, &AddAttack(_Root, *this));
    enemy.SetAimTarget(AddAimShape(_Root, *this));
    return enemy;
}

} // namespace game
