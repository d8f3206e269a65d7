#include "platform/common/PreparationPlan.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/FSMManager.h"
#include "game/core/GameManager.h"
#include "game/ui/PanelButtonUI.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PreparationView.h"

namespace platform {

std::optional<PointerGesture> TapIfPressable(const engine::Selectable* _Target) {
    if (_Target == nullptr || !_Target->IsActiveAndEnabled() || !_Target->IsInteractable()) {
        return std::nullopt;
    }
    const auto* rect = _Target->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Only what is drawn on top there takes the press.
    const glm::vec2 centre = rect->GetWorldRect().Center();
    if (engine::EventSystem::FindPressTarget(centre) != _Target) {
        return std::nullopt;
    }
    return PointerGesture::Tap(centre);
}

bool IsPreparing() {
    const game::FSMManager* phases = game::FSMManager::Instance();
    const game::GameManager* game = game::GameManager::Instance();
    return phases != nullptr && game != nullptr &&
           phases->GetCurrentPhase() == game::GamePhase::PREPARATION && !game->IsFightStarted();
}

std::optional<PointerGesture> PlanPlayTap() {
    const game::PreparationView* preparation = game::PreparationView::Instance();
    if (!IsPreparing() || preparation == nullptr || !preparation->IsVisible()) {
        return std::nullopt;
    }
    if (preparation->GetCurrentPanel() != game::PreparationView::Panel::COMBAT) {
        const game::PanelButtonUI* tab = preparation->GetCombatButton();
        return TapIfPressable(tab != nullptr ? tab->GetButton() : nullptr);
    }
    const game::PanelUI_Combat* combat = preparation->GetCombatPanel();
    return TapIfPressable(combat != nullptr ? combat->GetPlayButton() : nullptr);
}

} // namespace platform
