#pragma once

#include "engine/render/AnimatorController.h"
#include "engine/render/MeshModel.h"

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

/// The authored values of a unit model template (content/Combat/Models/<name>.json): where on the model
/// its damagers leave ("m_DamagerSpot", an offset from the model), their template ("m_DamagerPrefab")
/// and the death effect ("m_DieFX", optional). Its look is optional too: "m_Mesh", the shapes built under
/// the model, and "m_Animator", the states its animator plays (the unit's triggers and states move the
/// shapes through them).
struct UnitModelData {
    std::string m_Name;
    std::filesystem::path m_File;
    glm::vec3 m_DamagerSpot{0.f};
    std::string m_DamagerPrefab;
    std::string m_DieFX;
    /// The plank the model rides on (an enemy's float), built under the model; empty for none.
    std::string m_Platform;
    engine::MeshModel m_Mesh;
    /// Shared by every model built from the template.
    std::shared_ptr<const engine::AnimatorController> m_Animator;

    static UnitModelData Read(const engine::JsonReader& _Reader);

    /// Fills a template's root object and returns its model.
    engine::Component& Build(engine::GameObject& _Root) const;
};

} // namespace game
