#pragma once

#include <vector>

namespace engine {
class EngineContext;
}

namespace game {

struct UiLayouts;
struct UiPanel;

/// Template of the whole interface of the game scene: the canvas with its event system and every view
/// of the canvas layout, bottom to top, plus the phase binding and the popup queue.
inline constexpr const char* c_GameInterfaceTemplate = "GameInterface";

/// Registers a template for every interface layout (named after its file: "ProgressionView",
/// "CurrencyLine", ...) of _Panels, "UICanvas" (the canvas with its views), "UIBinding", and
/// "GameInterface". The layouts are copied, so they need not outlive the call; the panels must outlive
/// the registry (the game's list lives as long as the program).
void RegisterUiTemplates(engine::EngineContext& _Context, const std::vector<UiPanel>& _Panels,
                         const UiLayouts& _Layouts);

} // namespace game
