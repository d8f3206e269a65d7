/*
 * Finds the screen point to tap in order to leave the end of a chapter, without pressing anything
 * itself. PressableEndScreenButton picks the candidate from the views, the chest ahead of the end
 * screen, and PressablePoint turns it into a point or into nothing.
 */
#include "platform/headless/EndScreenButtons.h"

#include "engine/core/EngineContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/ChestOpeningView.h"
#include "game/ui/EndView.h"

namespace platform {

namespace {

/// The button's screen centre when it is drawn on screen and pressable.
std::optional<glm::vec2> PressablePoint(const engine::Button* _Button) {
    if (_Button == nullptr || !_Button->IsActiveAndEnabled() || !_Button->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = _Button->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const glm::vec2 centre = rect->GetWorldRect().Center();
    const engine::ScreenSize& screen = engine::CurrentContext().screen;
    // The far edges are excluded: at a width of 1080, a centre at 1079.5 is on screen and one at
    // 1080 is not.
    const bool onScreen = centre.x >= 0.f && centre.y >= 0.f && centre.x < static_cast<float>(screen.width) &&
                          centre.y < static_cast<float>(screen.height);
    return onScreen ? std::optional(centre) : std::nullopt;
}

} // namespace

// While the chest is shown the search ends with its two buttons. If neither can be pressed the
// answer is nothing, even if the continue button behind it could be, so a caller has to ask again
// on a later frame.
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
