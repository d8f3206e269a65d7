/*
 * Keeps the chest's rewards for display and passes its two button taps to the game manager, which
 * does the actual work; without a manager a tap changes nothing here.
 */
#include "game/progression/ChestOpeningView.h"

#include "game/core/GameManager.h"
#include "game/core/SoundRequests.h"

namespace game {

void ChestOpeningView::Play(const std::vector<ChestShardableReward>& _Rewards) {
    m_Rewards = _Rewards;
    m_IsCollectShown = true;
}

void ChestOpeningView::OnOpenChestButton() {
    RequestSound(SoundId::ChestOpen);
    if (GameManager* game = GameManager::Instance()) {
        game->OnOpenChestButton();
    }
}

void ChestOpeningView::OnCollectButton() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnChestCollectButton();
    }
}

} // namespace game
