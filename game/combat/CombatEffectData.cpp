/*
 * Turns an effect's JSON into plain data and that data into components on a template's root
 * object. The Read functions check ranges and record problems against the field concerned. Build
 * is const and only consumes the data, so one CombatEffectData can fill several roots, which then
 * share a single animator controller.
 */
#include "game/combat/CombatEffectData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleBurst.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/JsonReader.h"
#include "game/combat/CombatEffect.h"

namespace game {

EffectBurstData EffectBurstData::Read(const engine::JsonReader& _Reader) {
    EffectBurstData data;
    data.m_Color = _Reader.Required<glm::vec4>("m_Color", engine::ranges::c_Colour);
    // Every particle of a burst is a scene object of its own.
    data.m_Count = _Reader.Required<int>("m_Count", engine::ContentRange<int>{1, 500});
    data.m_Speed = _Reader.Required<float>("m_Speed", engine::ranges::c_Speed);
    data.m_Lifetime = _Reader.Required<float>("m_Lifetime", engine::ranges::c_Duration);
    // Gravity and size may be left out and then keep the struct's defaults, 6 and 0.15; the other
    // fields are required.
    data.m_Gravity =
        _Reader.Optional<float>("m_Gravity", data.m_Gravity, engine::ContentRange<float>{-1000.f, 1000.f});
    data.m_Size = _Reader.Optional<float>("m_Size", data.m_Size, engine::ContentRange<float>{0.001f, 100.f});
    return data;
}

CombatEffectData CombatEffectData::Read(const engine::JsonReader& _Reader) {
    CombatEffectData data;
    data.m_Name = _Reader.AssetName();
    // 0 keeps the effect until its owner removes it.
    data.m_Lifetime = _Reader.Required<float>("m_Lifetime", engine::ranges::c_Delay);
    data.m_Bursts = _Reader.Optional("m_Bursts", std::vector<EffectBurstData>{});
    // An effect that removes itself would cut a longer burst off in mid-flight.
    for (std::size_t index = 0; index < data.m_Bursts.size(); ++index) {
        // A burst of 0.8 seconds in an effect of 0.5 is recorded against that burst's own field.
        // Equal lifetimes pass, and an effect lifetime of 0 switches the check off.
        if (data.m_Lifetime > 0.f && data.m_Bursts[index].m_Lifetime > data.m_Lifetime) {
            _Reader.Child("m_Bursts")
                .Element(index)
                .Child("m_Lifetime")
                .Fail("a lifetime no longer than the effect's \"m_Lifetime\"");
        }
    }
    data.m_Mesh = _Reader.Optional<engine::MeshModel>("m_Mesh", {});
    // The pointer is set even when the field is absent, so Build has to look at the controller's
    // states as well.
    data.m_Animator = std::make_shared<const engine::AnimatorController>(
        _Reader.Optional<engine::AnimatorController>("m_Animator", {}));
    return data;
}

engine::Component& CombatEffectData::Build(engine::GameObject& _Root) const {
    auto& effect = _Root.AddComponent<CombatEffect>();
    effect.SetLifetime(m_Lifetime);
    m_Mesh.Build(_Root);
    // The null test covers data that was not made by Read; a controller without states adds no
    // animator.
    if (m_Animator != nullptr && !m_Animator->states.empty()) {
        _Root.AddComponent<engine::Animator>().SetController(m_Animator);
    }
    // Each burst removes its own object when it is over; the effect's lifetime governs the rest.
    for (const EffectBurstData& data : m_Bursts) {
        engine::GameObject& object = _Root.GetScene().CreateGameObject("Burst", &_Root.GetTransform());
        auto& burst = object.AddComponent<engine::ParticleBurst>();
        burst.SetColor(data.m_Color);
        burst.SetCount(data.m_Count);
        burst.SetSpeed(data.m_Speed);
        burst.SetLifetime(data.m_Lifetime);
        burst.SetGravity(data.m_Gravity);
        burst.SetParticleSize(data.m_Size);
    }
    return effect;
}

} // namespace game
