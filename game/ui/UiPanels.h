#pragma once

#include "game/ui/PanelParts.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace game {

/// One interface file of content/ui, from its panel's declaration: its name (the file's, without
/// ".json", and its template's), its role, its fields, and how its template builds the panel.
struct UiPanel {
    std::string name;
    PanelRole role;
    std::vector<PanelField> fields;
    std::function<engine::Component&(engine::GameObject& _Root, const UiPanelLayout& _Layout)> build;
};

/// Every interface panel of the game, in loading order; a new view or popup adds one line here.
const std::vector<UiPanel>& UiPanels();

} // namespace game
