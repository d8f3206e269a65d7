/*
 * Turns a model template's JSON into plain values, and those values into the contents of a game
 * object. Read does the first step; Build does the second and, being const, can fill one root
 * object after another from the same values. The platform and the animator are optional: with no
 * platform name or no states, Build leaves them out.
 */
#include "game/combat/UnitModelData.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"
#include "game/combat/CombatUnitPlatform.h"
#include "game/combat/CombatUnit_Model.h"

namespace game {

UnitModelData UnitModelData::Read(const engine::JsonReader& _Reader) {
    UnitModelData data;
    data.m_Name = _Reader.AssetName();
    data.m_File = _Reader.File();
    data.m_DamagerSpot = _Reader.Required<glm::vec3>("m_DamagerSpot", engine::ranges::c_Position);
    data.m_DamagerPrefab = _Reader.Required<std::string>("m_DamagerPrefab");
    data.m_DieFX = _Reader.Optional<std::string>("m_DieFX", "");
    data.m_Platform = _Reader.Optional<std::string>("m_Platform", "");
    data.m_Mesh = _Reader.Optional<engine::MeshModel>("m_Mesh", {});
    // Read makes a controller even for a file without "m_Animator", so a set pointer does not mean
    // there is something to play: Build has to look at the states too.
    data.m_Animator = std::make_shared<const engine::AnimatorController>(
        _Reader.Optional<engine::AnimatorController>("m_Animator", {}));
    return data;
}

engine::Component& UnitModelData::Build(engine::GameObject& _Root) const {
    // Under the model: its damager spot, its shapes and its platform.
    _Root.GetTransform().ReserveChildren(1 + m_Mesh.RootPartCount() + (m_Platform.empty() ? 0 : 1));
    engine::GameObject& spot = _Root.GetScene().CreateGameObject("DamagerSpot", &_Root.GetTransform());
    spot.GetTransform().SetLocalPosition(m_DamagerSpot);
    auto& model = _Root.AddComponent<CombatUnit_Model>();
    model.SetDamagerSpot(&spot.GetTransform());
    model.SetDamagerPrefab(m_DamagerPrefab);
    model.SetDieFX(m_DieFX);
    m_Mesh.Build(_Root);
    if (!m_Platform.empty()) {
        const engine::TemplateRegistry& templates = engine::CurrentContext().templates;
        model.SetSlot(
            templates.Instantiate<CombatUnitPlatform>(_Root.GetScene(), m_Platform, &_Root.GetTransform()));
    }
    // A UnitModelData that was not made by Read has a null pointer here, so that is tested before
    // the states are.
    if (m_Animator != nullptr && !m_Animator->states.empty()) {
        auto& animator = _Root.AddComponent<engine::Animator>();
        animator.SetController(m_Animator);
        model.SetAnimator(&animator);
    }
    return model;
}

} // namespace game
