#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {
class Component;
class GameObject;
class JsonReader;
} // namespace engine

namespace game {

class AttackData;

/// The authored values of an ally or enemy unit template (content/Combat/Units/<name>.json).
///
/// Every unit: "m_Kind" ("Ally" or "Enemy"), "m_Height", "m_IsInvul", the optional effect templates
/// "m_BurnFX", "m_SlowFX", "m_HealFX", the idle trigger "m_WaitTrigger", and "m_Attack": the attack data
/// asset ("m_AttackData"), the attack and idle animation states ("m_AttackStateName", "m_WaitStateName"),
/// the attack's length in seconds ("m_AttackDuration", above 0) and the fraction of it at which the hit
/// happens ("m_AttackHitPercent", 0 to 1).
///
/// Enemies also: "m_MoveTrigger", "m_DeathTrigger", "m_DeathDelay" (seconds, not negative) and an
/// optional aim shape "m_Target" ({"m_Kind": "Point" | "Circle" | "Segment", "m_Radius" or "m_Size",
/// "m_Offset" from the unit}).
struct CombatUnitTemplateData {
    enum class TargetKind { NONE, POINT, CIRCLE, SEGMENT };

    std::string m_Name;
    std::filesystem::path m_File;
    bool m_IsEnemy = false;
    float m_Height = 0.f;
    bool m_IsInvul = false;
    std::string m_BurnFX;
    std::string m_SlowFX;
    std::string m_HealFX;
    std::string m_WaitTrigger;

    std::string m_AttackData;
    std::string m_AttackStateName;
    float m_AttackDuration = 0.f;
    float m_AttackHitPercent = 0.f;
    std::string m_WaitStateName;

    std::string m_MoveTrigger;
    std::string m_DeathTrigger;
    float m_DeathDelay = 0.f;
    TargetKind m_TargetKind = TargetKind::NONE;
    float m_TargetSize = 0.f;
    glm::vec3 m_TargetOffset{0.f};

    /// The attack data asset named by m_AttackData, resolved when the templates are registered.
    std::shared_ptr<const AttackData> m_ResolvedAttackData;

    static CombatUnitTemplateData Read(const engine::JsonReader& _Reader);

    /// Fills a template's root object (unit, behaviours, aim shape) and returns its unit.
    engine::Component& Build(engine::GameObject& _Root) const;
};

} // namespace game
