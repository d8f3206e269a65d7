#include "game/progression/CurrencyManager.h"

#include "game/core/Constants.h"
#include "game/progression/SaveManager.h"

#include <limits>

namespace game {

namespace {

/// Adds without overflowing: the amount stops at the largest integer.
int SaturatingAdd(int _Amount, int _Added) {
    const long long sum = static_cast<long long>(_Amount) + _Added;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace

void CurrencyManager::EarnCurrency(GameCurrencyType _Type, int _Amount, bool /*_WithAnim*/,
                                   bool /*_IsWorldPos*/, const glm::vec3& /*_FromPos*/) {
    if (_Type == GameCurrencyType::InLevel) {
        m_ILCAmount = SaturatingAdd(m_ILCAmount, _Amount);
        return;
    }
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetCurrency(Constants::c_SCSaveKey,
                          SaturatingAdd(save->GetCurrency(Constants::c_SCSaveKey), _Amount));
    }
}

int CurrencyManager::GetCurrency(GameCurrencyType _Type) const {
    if (_Type == GameCurrencyType::InLevel) {
        return m_ILCAmount;
    }
    const SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetCurrency(Constants::c_SCSaveKey) : 0;
}

} // namespace game
