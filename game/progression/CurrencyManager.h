#pragma once

#include "engine/events/Event.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"
#include "game/progression/GameCurrencyType.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// The one place that earns, spends, tests and reads the two currencies: in-level coins live in memory
/// for one chapter, soft currency is kept in the save store (saturating at the largest integer). It
/// keeps the head-up display's counters current, asks for the flying-coins animation and announces
/// every change.
class CurrencyManager : public SingletonMB<CurrencyManager> {
public:
    using OnCurrencyChanged = engine::Event<GameCurrencyType>;

    using SingletonMB::SingletonMB;

    /// Raised after each earn, spend or reset, with the type that changed.
    OnCurrencyChanged onCurrencyChanged;

    /// Authored values: where earned coins fly to (a share of the feedback view's top-right corner), and
    /// the two icons.
    void SetRewardUITarget(const glm::vec2& _Target) { m_RewardUITarget = _Target; }
    void SetIcons(std::string _ILCRewardIcon, std::string _SCRewardIcon);

    /// Adds the amount; counters refresh before the change is announced.
    void EarnCurrency(GameCurrencyType _Type, int _Amount, bool _WithAnim, bool _IsWorldPos,
                      const glm::vec3& _FromPos);
    /// Subtracts the amount without testing the balance (callers test first); the change is announced
    /// before the counter refreshes.
    void SpendCurrency(GameCurrencyType _Type, int _Amount);
    bool HasCurrency(GameCurrencyType _Type, int _Amount) const;
    int GetCurrency(GameCurrencyType _Type) const;
    /// In-level coins go back to 0; the soft amount is never reset.
    void ResetCurrency(GameCurrencyType _Type);
    /// "SoftCurrency" for the soft currency, empty for the in-level one.
    std::string GetSaveKey(GameCurrencyType _Type) const;
    std::string GetCurrencyIcon(GameCurrencyType _Type) const;

    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

protected:
    void Awake() override;

private:
    void RefreshCounter(GameCurrencyType _Type) const;
    void StoreSoft(int _Amount) const;

    glm::vec2 m_RewardUITarget{1.f, 1.f};
    std::string m_ILCRewardIcon;
    std::string m_SCRewardIcon;
    int m_ILCAmount = 0;
};

} // namespace game
