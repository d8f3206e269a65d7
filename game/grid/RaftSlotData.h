#pragma once

#include "engine/render/MeshModel.h"
#include "engine/resources/JsonReader.h"
#include "game/grid/RaftSlot.h"

#include <string>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

/// A kind of plank, authored in the folder "RaftSlots" and built as a template named after its file.
struct RaftSlotData {
    std::string m_Name;
    engine::MeshModel m_Model;
    RaftSlot::Settings m_Settings;

    static RaftSlotData Read(const engine::JsonReader& _Reader);
};

/// A piece of decoration made of shapes (foam, wake, sparks on the water), authored in the folder
/// "Props" and built as a template named after its file.
struct PropData {
    std::string m_Name;
    engine::MeshModel m_Model;

    static PropData Read(const engine::JsonReader& _Reader);
};

/// Registers one template per plank kind and per prop.
void RegisterRaftTemplates(engine::TemplateRegistry& _Templates, const std::vector<RaftSlotData>& _Slots,
                           const std::vector<PropData>& _Props);

} // namespace game
