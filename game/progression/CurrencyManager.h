#pragma once

#include "game/core/SingletonMB.h"
#include "game/progression/GameCurrencyType.h"

#include <glm/glm.hpp>

namespace game {

/// The two currencies. This first form earns and reads them (in-level coins in memory, soft currency in
/// the save store, saturating at the largest integer); counters, spending, events and animations come
/// with the currency work.
class CurrencyManager : public SingletonMB<CurrencyManager> {
public:
    using SingletonMB::SingletonMB;

    void EarnCurrency(GameCurrencyType _Type, int _Amount, bool _WithAnim, bool _IsWorldPos,
                      const glm::vec3& _FromPos);
    int GetCurrency(GameCurrencyType _Type) const;

private:
    int m_ILCAmount = 0;
};

} // namespace game
