#include "platform/headless/EndScreenButtons.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ChestOpeningView.h"
#include "game/ui/EndView.h"

namespace platform {

namespace {

/// The button's screen centre when it is on screen and pressable.
std::optional<glm::vec2> PressablePoint(const engine::Button* _Button) {
    if (_Button == nullptr || !_Button->IsActiveAndEnabled() || !_Button->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = _Button->GetGameObject().GetComponent<engine::RectTransform>();
    return rect != nullptr ? std::optional(rect->GetWorldRect().Center()) : std::nullopt;
}

} // namespace

std::optional<glm::vec2> PressableEndScreenButton() {
    if (const game::ChestOpeningView* chest = game::ChestOpeningView::Instance();
        chest != nullptr && chest->IsShown()) {
        if (std::optional<glm::vec2> open = PressablePoint(chest->GetOpenButton())) {
            return open;
        }
        // The chest covers the end screen while it is shown.
        return PressablePoint(chest->GetCollectButton());
    }
    const game::EndView* end = game::EndView::Instance();
    return end != nullptr && end->IsShown() ? PressablePoint(end->GetContinueButton()) : std::nullopt;
}

} // namespace platform
