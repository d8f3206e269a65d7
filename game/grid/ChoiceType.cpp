#include "game/grid/ChoiceType.h"

namespace game {

std::optional<ChoiceType> ChoiceTypeFromName(std::string_view _Name) {
    if (_Name == "ALLY_UNIT") {
        return ChoiceType::ALLY_UNIT;
    }
    if (_Name == "BONUS") {
        return ChoiceType::BONUS;
    }
    if (_Name == "NEW_SLOT") {
        return ChoiceType::NEW_SLOT;
    }
    return std::nullopt;
}

} // namespace game
