#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"

#include <vector>

namespace game {

/// The end-of-chapter chest. This first form is shown, opened and collected without its show; the chest
/// work adds the animation and the reward cards.
class ChestOpeningView : public SingletonMB<ChestOpeningView> {
public:
    using SingletonMB::SingletonMB;

    void Show() { m_IsShown = true; }
    bool IsShown() const { return m_IsShown; }
    /// Starts the show of the rewards; this first form keeps them and offers the collect button at once.
    void Play(const std::vector<ChestShardableReward>& _Rewards);
    const std::vector<ChestShardableReward>& GetRewards() const { return m_Rewards; }
    bool IsCollectShown() const { return m_IsCollectShown; }

    /// The open button: hands the shards out through the game manager.
    void OnOpenChestButton();
    /// The collect button: reloads the game scene.
    void OnCollectButton();

private:
    std::vector<ChestShardableReward> m_Rewards;
    bool m_IsShown = false;
    bool m_IsCollectShown = false;
};

} // namespace game
