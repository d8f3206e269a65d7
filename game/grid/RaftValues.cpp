/*
 * Reads the raft's authored values, builds the raft object from them and checks the template names
 * they contain. Reading enforces the limits that the raft's animation and layout code depends on.
 * CreateRaft assembles the object while it is switched off and connects the raft to its combat
 * unit and containers. CheckRaftTemplates can only judge names once the registry has been filled,
 * so it is a separate step.
 */
#include "game/grid/RaftValues.h"

#include "engine/core/Scene.h"
#include "engine/resources/CommonRanges.h"
#include "engine/resources/ContentErrors.h"
#include "engine/templates/TemplateRegistry.h"
#include "game/combat/CombatUnit_MoveBehaviour.h"
#include "game/combat/CombatUnit_Raft.h"

namespace game {

RaftValues RaftValues::Read(const engine::JsonReader& _Reader) {
    RaftValues values;
    Raft::Settings& settings = values.m_Settings;
    settings.m_RaftSlotPrefabs = _Reader.Required<std::vector<std::string>>("m_RaftSlotPrefabs");
    // CreateSlot lays nothing when this list is empty, so the raft would have no floor.
    if (settings.m_RaftSlotPrefabs.empty()) {
        _Reader.Child("m_RaftSlotPrefabs").Fail("at least one plank template");
    }
    settings.m_FoamPrefab = _Reader.Optional<std::string>("m_FoamPrefab", "");
    settings.m_FoamTrailPrefab = _Reader.Optional<std::string>("m_FoamTrailPrefab", "");
    settings.m_AllyPoofFX = _Reader.Optional<std::string>("m_AllyPoofFX", "");
    settings.m_AllyUpgradeFX = _Reader.Optional<std::string>("m_AllyUpgradeFX", "");
    // The raft sails towards the enemies; the stream's scenery is laid ahead of it as it goes, so a raft
    // faster than a hundred units a second would outrun what can be built in a frame.
    settings.m_Speed = _Reader.Required<float>("m_Speed", engine::ContentRange<float>{0.f, 100.f});
    settings.m_Range = _Reader.Required<float>("m_Range", engine::ranges::c_Size);
    // The distance between neighbouring planks. The lower limit keeps it above zero, where all
    // planks would land on the same spot.
    settings.m_SlotSize = _Reader.Required<float>("m_SlotSize", engine::ContentRange<float>{0.01f, 100.f});
    // The rocking's duration is drawn from this range and divides its progress.
    settings.m_RotationDurationRange =
        _Reader.Required<glm::vec2>("m_RotationDurationRange", engine::ranges::c_Duration);
    // In degrees; RockingLeg converts to radians. It must not be negative, because the rocking
    // draws from 0 to this value and from its negative to 0, and a negative value would turn both
    // ranges round.
    settings.m_MaxZRotation =
        _Reader.Required<float>("m_MaxZRotation", engine::ContentRange<float>{0.f, 90.f});
    settings.m_RotationCurve = _Reader.Required<engine::Curve>("m_RotationCurve");
    // Seconds waited between two exploding planks. Unlike the rocking's duration, they do not
    // drive a progress value.
    settings.m_ExplodeDurationRange =
        _Reader.Required<glm::vec2>("m_ExplodeDurationRange", engine::ranges::c_Delay);
    values.m_TopLeftCorner = _Reader.Required<glm::vec3>("m_TopLeftCorner", engine::ranges::c_Position);
    // The struct's own default serves as the fallback, so an absent height stays at 0.5.
    values.m_Height = _Reader.Optional<float>("m_Height", values.m_Height, engine::ranges::c_Size);
    values.m_BurnFX = _Reader.Optional<std::string>("m_BurnFX", "");
    values.m_SlowFX = _Reader.Optional<std::string>("m_SlowFX", "");
    values.m_HealFX = _Reader.Optional<std::string>("m_HealFX", "");
    return values;
}

Raft& CreateRaft(engine::Scene& _Scene, const RaftValues& _Values) {
    engine::GameObject& object = _Scene.CreateGameObject("Raft");
    // Switched off before any component is added and returned that way, so the caller has to
    // switch it on once it is ready.
    object.SetActive(false);
    Raft& raft = object.AddComponent<Raft>();
    CombatUnit_MoveBehaviour& move = object.AddComponent<CombatUnit_MoveBehaviour>();
    CombatUnit_Raft& unit = object.AddComponent<CombatUnit_Raft>();
    unit.SetHeight(_Values.m_Height);
    unit.SetBurnFX(_Values.m_BurnFX);
    unit.SetSlowFX(_Values.m_SlowFX);
    unit.SetHealFX(_Values.m_HealFX);
    // Planks and foam get separate parents because Raft rotates only the slot container.
    engine::GameObject& slots = _Scene.CreateGameObject("Slots", &object.GetTransform());
    engine::GameObject& foam = _Scene.CreateGameObject("Foam", &object.GetTransform());
    engine::GameObject& corner = _Scene.CreateGameObject("TopLeftCorner", &object.GetTransform());
    // The authored corner is relative to the raft object, whereas CreateSlot reads its resulting
    // position through GetPosition.
    corner.GetTransform().SetLocalPosition(_Values.m_TopLeftCorner);
    // The unit receives the same slot container that the raft lays its planks in and rocks.
    unit.SetParts(&move, &slots.GetTransform());
    raft.Configure(&unit, &slots.GetTransform(), &foam.GetTransform(), &corner.GetTransform(),
                   _Values.m_Settings);
    return raft;
}

void CheckRaftTemplates(const std::filesystem::path& _SceneFile, const RaftValues& _Values,
                        const engine::TemplateRegistry& _Templates, engine::ContentErrors& _Errors) {
    const Raft::Settings& settings = _Values.m_Settings;
    const auto check = [&](const std::string& _Name, const std::string& _Field) {
        // An empty name means that the optional template is not used, so it is not an error.
        if (!_Name.empty() && !_Templates.Contains(_Name)) {
            // The field becomes a path into the scene file: the second plank template is reported
            // as "/Raft/m_RaftSlotPrefabs/1".
            _Errors.Add({_SceneFile, "/Raft/" + _Field, "the name of a template", "\"" + _Name + "\""});
        }
    };
    for (size_t index = 0; index < settings.m_RaftSlotPrefabs.size(); ++index) {
        check(settings.m_RaftSlotPrefabs[index], "m_RaftSlotPrefabs/" + std::to_string(index));
    }
    check(settings.m_FoamPrefab, "m_FoamPrefab");
    check(settings.m_FoamTrailPrefab, "m_FoamTrailPrefab");
    check(settings.m_AllyPoofFX, "m_AllyPoofFX");
    check(settings.m_AllyUpgradeFX, "m_AllyUpgradeFX");
    check(_Values.m_BurnFX, "m_BurnFX");
    check(_Values.m_SlowFX, "m_SlowFX");
    check(_Values.m_HealFX, "m_HealFX");
}

} // namespace game
