#pragma once

#include <cstdint>

namespace game {

/// The two currencies: in-level coins live in memory for one chapter; soft currency is saved.
enum class GameCurrencyType : std::int32_t {
    InLevel = 0,
    Soft = 1,
};

} // namespace game
