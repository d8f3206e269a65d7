#include "game/ui/EndView.h"

#include "game/core/GameManager.h"

namespace game {

void EndView::OnContinueButton() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnEndContinueButton();
    }
}

} // namespace game
