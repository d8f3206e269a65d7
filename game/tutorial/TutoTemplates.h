#pragma once

namespace engine {
class EngineContext;
}

namespace game {

struct UiLayouts;

/// Registers the templates of the tutorial overlay from their interface layouts: "TutoView" (the
/// overlay, one of the canvas's views), "TutoMask" (one highlight) and "TutoHandUI" (one hand). The
/// layouts are copied, so they need not outlive the call.
void RegisterTutoTemplates(engine::EngineContext& _Context, const UiLayouts& _Layouts);

} // namespace game
