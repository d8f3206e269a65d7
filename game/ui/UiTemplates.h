#pragma once

namespace engine {
class EngineContext;
}

namespace game {

struct UiLayouts;

/// Template of the whole interface of the game scene: the canvas with its event system and every view
/// of the canvas layout, bottom to top, plus the phase binding and the popup queue.
inline constexpr const char* c_GameInterfaceTemplate = "GameInterface";

/// Registers a template for every interface layout (named after its file: "ProgressionView",
/// "CurrencyLine", ...), "UICanvas" (the canvas with its views), "UIBinding", and "GameInterface". The
/// layouts are copied, so they need not outlive the call.
void RegisterUiTemplates(engine::EngineContext& _Context, const UiLayouts& _Layouts);

} // namespace game
