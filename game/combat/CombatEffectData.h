#pragma once

#include "engine/render/AnimatorController.h"
#include "engine/render/MeshModel.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
class JsonReader;
} // namespace engine

namespace game {

/// A burst of particles an effect throws out when it starts: colour, number of particles, their speed
/// (world units per second), seconds they live (above 0), the pull on them (negative makes them rise) and
/// their starting size.
struct EffectBurstData {
    glm::vec4 m_Color{1.f};
    int m_Count = 12;
    float m_Speed = 3.f;
    float m_Lifetime = 0.5f;
    float m_Gravity = 6.f;
    float m_Size = 0.15f;

    static EffectBurstData Read(const engine::JsonReader& _Reader);
};

/// A combat effect template (content/Combat/Effects/<name>.json): its lifetime in scaled seconds
/// ("m_Lifetime", 0 for an effect its creator removes, such as a burn or a slow shown on a unit) and its
/// optional look: particle bursts ("m_Bursts", none outliving an effect that removes itself), shapes
/// ("m_Mesh") and the animator that moves them
/// ("m_Animator").
struct CombatEffectData {
    std::string m_Name;
    float m_Lifetime = 0.f;
    std::vector<EffectBurstData> m_Bursts;
    engine::MeshModel m_Mesh;
    /// Shared by every effect built from the template.
    std::shared_ptr<const engine::AnimatorController> m_Animator;

    static CombatEffectData Read(const engine::JsonReader& _Reader);

    /// Fills a template's root object (effect, shapes, animator, one child object per burst) and returns
    /// its effect.
    engine::Component& Build(engine::GameObject& _Root) const;
};

} // namespace game
