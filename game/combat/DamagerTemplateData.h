#pragma once

#include "engine/render/MeshModel.h"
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

/// A fading ribbon a projectile leaves behind: on the projectile itself, or on one of its named objects
/// ("m_Object", a child or a shape of its mesh); its colour, width at the projectile and seconds a point
/// stays ("m_Color", "m_Width", "m_Time", both above 0).
struct DamagerTrailData {
    std::string m_Object;
    glm::vec4 m_Color{1.f};
    float m_Width = 0.1f;
    float m_Time = 0.2f;

    static DamagerTrailData Read(const engine::JsonReader& _Reader);
};

/// The authored values of a damager template (content/Combat/Damagers/<name>.json). "m_Kind" is "Clip"
/// for a plain damager driven by its clip ("m_ImpactTime", "m_EndTime"), or "Bullet" for a projectile
/// with its start offset ranges, "m_OverrideHitTime", its segments ("m_AnimParts") and the named child
/// objects ("m_Children") its segments may turn or switch. Either kind may have a look: "m_Mesh", the
/// shapes built under it (a top-level shape named like a child stands for that child), and a projectile
/// its "m_Trails".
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
    engine::MeshModel m_Mesh;
    std::vector<DamagerTrailData> m_Trails;

    static DamagerTemplateData Read(const engine::JsonReader& _Reader);

    /// Fills a template's root object and returns its damager.
    engine::Component& Build(engine::GameObject& _Root) const;
};

} // namespace game
