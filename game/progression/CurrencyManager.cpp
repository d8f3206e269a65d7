/*
 * Keeps the player's two currencies and their on-screen counters in step. Soft currency lives in
 * the save store and is read from there each time, while the in-level amount is a plain member
 * that is not saved here. Earning and spending both go through AddAmount, then raise
 * onCurrencyChanged and refresh the counter. Phase changes decide which counter is visible.
 */
#include "game/progression/CurrencyManager.h"

#include "game/core/Constants.h"
#include "game/core/FSMManager.h"
#include "game/core/SoundRequests.h"
#include "game/progression/CurrencyStr.h"
#include "game/progression/SaveManager.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/UIFeedbacksView.h"

#include <cstdint>
#include <limits>

namespace game {

namespace {

constexpr int c_MaxAmount = std::numeric_limits<int>::max();

FSMManager::OnGamePhaseChangedCallback PhaseHandler(CurrencyManager* _Manager) {
    return FSMManager::OnGamePhaseChangedCallback::Bind<&CurrencyManager::OnGamePhaseChanged>(_Manager);
}

/// An amount after earning (a positive change) or spending (a negative one): it stops at the largest
/// integer. The sum is taken in 64 bits, so an overflow saturates; a negative sum is kept as it is
/// rather than read as a huge unsigned number, down to the smallest integer.
int AddAmount(int _Stored, std::int64_t _Change) {
    // Spending 8 with 5 stored gives -3, and earning 10 at five below the limit gives the limit.
    const std::int64_t sum = static_cast<std::int64_t>(_Stored) + _Change;
    if (sum >= c_MaxAmount) {
        return c_MaxAmount;
    }
    return sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min() : static_cast<int>(sum);
}

} // namespace

void CurrencyManager::SetIcons(std::string _ILCRewardIcon, std::string _SCRewardIcon) {
    m_ILCRewardIcon = std::move(_ILCRewardIcon);
    m_SCRewardIcon = std::move(_SCRewardIcon);
}

void CurrencyManager::Awake() {
    // Soft currency shows and in-level currency hides at the start, the same state that entering
    // the preparation phase leads to.
    if (CurrencyView* view = CurrencyView::Instance()) {
        view->EnableSC(true);
        view->SetSC(CurrencyStr::Format(GetCurrency(GameCurrencyType::Soft)));
        view->EnableILC(false);
        view->SetILC(CurrencyStr::Format(m_ILCAmount));
    }
    Subscribe(FSMManager::onGamePhaseChanged(), PhaseHandler(this));
}

void CurrencyManager::OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase) {
    CurrencyView* view = CurrencyView::Instance();
    if (view == nullptr) {
        return;
    }
    // The counter of the phase being left is hidden before that of the new one is shown, so a
    // change from GAME to GAME ends with the in-level counter visible. In phases other than these
    // two neither is switched on.
    if (_oldPhase == GamePhase::GAME) {
        view->EnableILC(false);
    } else if (_oldPhase == GamePhase::PREPARATION) {
        view->EnableSC(false);
    }
    if (_newPhase == GamePhase::GAME) {
        view->EnableILC(true);
    } else if (_newPhase == GamePhase::PREPARATION) {
        view->EnableSC(true);
    }
}

// Without a save store the amount is dropped, and GetCurrency then reads 0.
void CurrencyManager::StoreSoft(int _Amount) const {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetCurrency(Constants::c_SCSaveKey, _Amount);
    }
}

void CurrencyManager::EarnCurrency(GameCurrencyType _Type, int _Amount, bool _WithAnim, bool _IsWorldPos,
                                   const glm::vec3& _FromPos) {
    if (_Type == GameCurrencyType::Soft) {
        StoreSoft(AddAmount(GetCurrency(GameCurrencyType::Soft), _Amount));
    } else {
        // In-level currency saturates the same way soft currency does.
        m_ILCAmount = AddAmount(m_ILCAmount, _Amount);
        RequestSound(SoundId::Coin);
    }
    if (_WithAnim) {
        if (UIFeedbacksView* feedbacks = UIFeedbacksView::Instance()) {
            // The animation shows the amount asked for, even if the balance stopped at its limit.
            feedbacks->PlayCurrencyAnim(GetCurrencyIcon(_Type), _Amount, _IsWorldPos, _FromPos,
                                        m_RewardUITarget);
        }
    }
    RefreshCounter(_Type);
    onCurrencyChanged.Raise(_Type);
}

// The balance is not checked here, so callers need to ask HasCurrency first; otherwise it can go
// negative.
void CurrencyManager::SpendCurrency(GameCurrencyType _Type, int _Amount) {
    if (_Type == GameCurrencyType::Soft) {
        // The amount is widened before it is negated, because negating the smallest int would
        // overflow.
        StoreSoft(AddAmount(GetCurrency(GameCurrencyType::Soft), -static_cast<std::int64_t>(_Amount)));
    } else {
        m_ILCAmount = AddAmount(m_ILCAmount, -static_cast<std::int64_t>(_Amount));
    }
    onCurrencyChanged.Raise(_Type);
    // The counter rereads the balance after the listeners ran, so a change one of them made is
    // shown as well.
    RefreshCounter(_Type);
}

bool CurrencyManager::HasCurrency(GameCurrencyType _Type, int _Amount) const {
    return GetCurrency(_Type) >= _Amount;
}

int CurrencyManager::GetCurrency(GameCurrencyType _Type) const {
    if (_Type == GameCurrencyType::InLevel) {
        return m_ILCAmount;
    }
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetCurrency(Constants::c_SCSaveKey) : 0;
}

void CurrencyManager::ResetCurrency(GameCurrencyType _Type) {
    // Only the in-level amount is cleared; saved soft currency keeps its value.
    if (_Type == GameCurrencyType::InLevel) {
        m_ILCAmount = 0;
        RefreshCounter(_Type);
    }
    onCurrencyChanged.Raise(_Type);
}

std::string CurrencyManager::GetSaveKey(GameCurrencyType _Type) const {
    return _Type == GameCurrencyType::Soft ? Constants::c_SCSaveKey : "";
}

std::string CurrencyManager::GetCurrencyIcon(GameCurrencyType _Type) const {
    switch (_Type) {
    case GameCurrencyType::Soft:
        return m_SCRewardIcon;
    case GameCurrencyType::InLevel:
        return m_ILCRewardIcon;
    }
    // Reached only by a value outside the enumerators handled above.
    return {};
}

void CurrencyManager::RefreshCounter(GameCurrencyType _Type) const {
    CurrencyView* view = CurrencyView::Instance();
    if (view == nullptr) {
        return;
    }
    if (_Type == GameCurrencyType::InLevel) {
        view->SetILC(CurrencyStr::Format(m_ILCAmount));
    } else {
        view->SetSC(CurrencyStr::Format(GetCurrency(GameCurrencyType::Soft)));
    }
}

} // namespace game
