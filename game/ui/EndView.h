#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/GameCurrencyType.h"

#include <utility>
#include <vector>

namespace game {

/// The end screen of a chapter. This first form keeps what the chapter flow sets on it; the interface
/// work makes it a view with its containers, reward line and continue button.
class EndView : public SingletonMB<EndView> {
public:
    using SingletonMB::SingletonMB;

    void EnableRewardPanel(bool _Enable) { m_RewardPanelEnabled = _Enable; }
    void RegisterReward(GameCurrencyType _Type, int _Amount) { m_Rewards.emplace_back(_Type, _Amount); }
    void EnableContinueButton(bool _Enable) { m_ContinueEnabled = _Enable; }
    /// Shows the win or the fail container.
    void Init(bool _Won) { m_Won = _Won; }
    void Show() { m_IsShown = true; }
    /// The continue button: reloads the game scene.
    void OnContinueButton();

    bool IsRewardPanelEnabled() const { return m_RewardPanelEnabled; }
    const std::vector<std::pair<GameCurrencyType, int>>& GetRewards() const { return m_Rewards; }
    bool IsContinueEnabled() const { return m_ContinueEnabled; }
    bool IsWon() const { return m_Won; }
    bool IsShown() const { return m_IsShown; }

private:
    std::vector<std::pair<GameCurrencyType, int>> m_Rewards;
    bool m_RewardPanelEnabled = false;
    bool m_ContinueEnabled = false;
    bool m_Won = false;
    bool m_IsShown = false;
};

} // namespace game
