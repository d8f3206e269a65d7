#pragma once

#include "game/combat/CombatDamager.h"
#include "game/combat/CombatDamager_Bullet.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class JsonReader;
} // namespace engine

namespace game {

/// The authored values of a damager template (content/Combat/Damagers/<name>.json). "m_Kind" is "Clip"
/// for a plain damager driven by its clip ("m_ImpactTime", "m_EndTime"), or "Bullet" for a projectile
/// with its start offset ranges, "m_OverrideHitTime", its segments ("m_AnimParts") and the named child
/// objects ("m_Children") its segments may turn or switch.
struct DamagerTemplateData {
    std::string m_Name;
    std::filesystem::path m_File;
    bool m_IsBullet = false;
    CombatDamager::Clip m_Clip;
    bool m_HasRandomStartRange = false;
    glm::vec2 m_RandomStartXRange{0.f, 0.f};
    glm::vec2 m_RandomStartYRange{0.f, 0.f};
    bool m_OverrideHitTime = false;
    std::vector<CombatDamager_Bullet::AnimPart> m_AnimParts;
    std::vector<std::string> m_Children;

    static DamagerTemplateData Read(const engine::JsonReader& _Reader);

    /// Fills a template's root object and returns its damager.
    engine::Component& Build(engine::GameObject& _Root) const;
};

} // namespace game
