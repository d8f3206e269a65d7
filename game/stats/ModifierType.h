#pragma once

#include <cstdint>

namespace engine {
class JsonReader;
}

namespace game {

/// How a modifier changes a stat. Permanently applied, it rewrites the stored value; as a temporary
/// modifier it is folded in on every read (only OFFSET and MULTIPLIER count there).
enum class ModifierType : std::int32_t {
    OFFSET = 0,         ///< v + x; creates the stat with x when absent
    MULTIPLIER = 1,     ///< v × x; an absent stat is an error
    OVERRIDE = 2,       ///< x; creates the stat when absent
    OFFSET_PERCENT = 3, ///< v + v × x (0.25 adds 25 %); an absent stat is an error
};

/// The type's name as written above ("MULTIPLIER").
const char* ModifierTypeName(ModifierType _Type);

/// Reads a modifier type written in content either as its number (0 to 3) or as its name; anything else
/// is recorded against the field and gives OFFSET.
ModifierType ReadModifierType(const engine::JsonReader& _Field);

} // namespace game
