#pragma once

#include "engine/core/Ref.h"
#include "game/progression/GameCurrencyType.h"
#include "game/ui/View.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

class CurrencyLine;
template <class Owner>
struct PanelDeclaration;

/// The end screen of a chapter, won or lost, with its reward lines and its continue button. The chapter
/// flow fills it (rewards, continue button), then calls Init with the outcome and Show.
class EndView : public View<EndView> {
public:
    using View::View;
    /// Keeps the base's Init() (the hidden state) next to Init(bool).
    using View::Init;

    /// The screen's parts in content/ui/EndView.json.
    static const PanelDeclaration<EndView>& Declaration();

    /// Shows the win container when won and the fail container when lost, never both.
    void Init(bool _Won);
    void EnableContinueButton(bool _Enable);
    void EnableRewardPanel(bool _Enable);
    /// Adds a reward line with the currency's icon and the amount; nullptr when no line could be made.
    CurrencyLine* RegisterReward(GameCurrencyType _Type, int _Amount);
    /// The continue button: the game scene reloads for the next chapter.
    void OnContinueButton();

    // What the chapter flow set, for the headless runner and tests.
    bool IsShown() const { return IsVisible(); }
    bool IsWon() const { return m_Won; }
    bool IsRewardPanelEnabled() const { return m_RewardPanelEnabled; }
    bool IsContinueEnabled() const { return m_ContinueEnabled; }
    const std::vector<std::pair<GameCurrencyType, int>>& GetRewards() const { return m_Rewards; }
    /// The continue button, or nullptr without the part; a player presses it through the pointer.
    const engine::Button* GetContinueButton() const { return m_ContinueButton.Get(); }

private:
    engine::Ref<engine::GameObject> m_WinContainer;
    engine::Ref<engine::GameObject> m_FailContainer;
    engine::Ref<engine::Button> m_ContinueButton;
    engine::Ref<engine::GameObject> m_RewardPanel;
    engine::Ref<engine::RectTransform> m_RewardContainer;
    std::string m_RewardPrefab;
    std::vector<std::pair<GameCurrencyType, int>> m_Rewards;
    bool m_Won = false;
    bool m_RewardPanelEnabled = false;
    bool m_ContinueEnabled = false;
};

} // namespace game
