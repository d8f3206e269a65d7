#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

/// The kind of a scripted offer of the intro's boards.
enum class ChoiceType : std::int32_t {
    ALLY_UNIT = 0,
    BONUS = 1,
    NEW_SLOT = 2,
};

/// The type named by its upper-case name ("ALLY_UNIT", "BONUS", "NEW_SLOT"), or none.
std::optional<ChoiceType> ChoiceTypeFromName(std::string_view _Name);

} // namespace game
