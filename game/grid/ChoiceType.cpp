/*
 * Looks a scripted offer's kind up by its written name; an unlisted name yields nullopt.
 */
#include "game/grid/ChoiceType.h"

namespace game {

std::optional<ChoiceType> ChoiceTypeFromName(std::string_view _Name) {
    if (const engine::NamedChoice<ChoiceType>* type = engine::FindChoice(c_ChoiceTypes, _Name)) {
        return type->value;
    }
    return std::nullopt;
}

} // namespace game
