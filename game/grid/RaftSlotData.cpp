/*
 * Reads plank kinds and props from JSON and registers a factory for each under its asset name.
 * Those names are what the raft's settings refer to when it instantiates planks, foam and effects.
 * A plank template builds a RaftSlot with a child model, while a prop template is only a mesh on
 * its root.
 */
#include "game/grid/RaftSlotData.h"

#include "engine/core/Scene.h"
#include "engine/resources/CommonRanges.h"
#include "engine/templates/TemplateRegistry.h"

#include <memory>

namespace game {

RaftSlotData RaftSlotData::Read(const engine::JsonReader& _Reader) {
    RaftSlotData data;
    data.m_Name = _Reader.AssetName();
    data.m_Model = engine::MeshModel::Read(_Reader.Child("m_Model"));
    RaftSlot::Settings& settings = data.m_Settings;
    settings.m_LocalYPos = _Reader.Required<float>("m_LocalYPos", engine::ranges::c_Position);
    settings.m_ExplodeFXPrefab = _Reader.Optional<std::string>("m_ExplodeFXPrefab", "");
    settings.m_UnitFallYOffset = _Reader.Required<float>("m_UnitFallYOffset", engine::ranges::c_Position);
    settings.m_UnitFallDuration = _Reader.Required<float>("m_UnitFallDuration", engine::ranges::c_Duration);
    settings.m_UnitFallCurve = _Reader.Required<engine::Curve>("m_UnitFallCurve");
    settings.m_FoamAnimDuration = _Reader.Required<float>("m_FoamAnimDuration", engine::ranges::c_Duration);
    settings.m_FoamAnimCurve = _Reader.Required<engine::Curve>("m_FoamAnimCurve");
    return data;
}

PropData PropData::Read(const engine::JsonReader& _Reader) {
    return {_Reader.AssetName(), engine::MeshModel::Read(_Reader.Child("m_Model"))};
}

void RegisterRaftTemplates(engine::TemplateRegistry& _Templates, const std::vector<RaftSlotData>& _Slots,
                           const std::vector<PropData>& _Props) {
    for (const RaftSlotData& data : _Slots) {
        // One settings object per kind, shared by all planks built from this template.
        const auto settings = std::make_shared<const RaftSlot::Settings>(data.m_Settings);
        // Captures by value, because the factory is stored in the registry and may run after the
        // vectors passed in are gone.
        _Templates.Register(data.m_Name, [data, settings](engine::GameObject& _Root) -> engine::Component& {
            RaftSlot& slot = _Root.AddComponent<RaftSlot>();
            // The model gets its own child object so that Explode can switch it off while the
            // plank's root stays active.
            engine::GameObject& model = _Root.GetScene().CreateGameObject("Model", &_Root.GetTransform());
            data.m_Model.Build(model);
            slot.Configure(&model, settings);
            return slot;
        });
    }
    for (const PropData& data : _Props) {
        _Templates.Register(data.m_Name, [data](engine::GameObject& _Root) -> engine::Component& {
            data.m_Model.Build(_Root);
            // A prop has no component of its own, so its transform stands in as the handle through
            // which callers reach the object.
            return _Root.GetTransform();
        });
    }
}

} // namespace game
