#pragma once

#include "engine/resources/NamedChoices.h"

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

/// The types by the names the content writes.
inline constexpr engine::NamedChoices<ChoiceType, 3> c_ChoiceTypes{{
    {"ALLY_UNIT", ChoiceType::ALLY_UNIT},
    {"BONUS", ChoiceType::BONUS},
    {"NEW_SLOT", ChoiceType::NEW_SLOT},
}};

/// The type named by its upper-case name ("ALLY_UNIT", "BONUS", "NEW_SLOT"), or none.
std::optional<ChoiceType> ChoiceTypeFromName(std::string_view _Name);

} // namespace game
