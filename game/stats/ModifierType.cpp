/*
 * Translates modifier types to their names and reads them back from content. Reading compares text
 * with the output of ModifierTypeName, so the spelling lives in one place, and takes a number as
 * an index into the list of types.
 */
#include "game/stats/ModifierType.h"

#include "engine/resources/JsonReader.h"

#include <array>
#include <string>

namespace game {

namespace {

// The order must match the enum's numbers, because a number from content indexes this array: 2
// gives OVERRIDE. A new type also needs a case in ModifierTypeName and a mention in the message
// below.
constexpr std::array<ModifierType, 4> c_AllTypes = {ModifierType::OFFSET, ModifierType::MULTIPLIER,
                                                    ModifierType::OVERRIDE, ModifierType::OFFSET_PERCENT};
constexpr const char* c_Expected =
    "a modifier type: 0 to 3, or OFFSET, MULTIPLIER, OVERRIDE or OFFSET_PERCENT";

} // namespace

const char* ModifierTypeName(ModifierType _Type) {
    switch (_Type) {
    case ModifierType::OFFSET:
        return "OFFSET";
    case ModifierType::MULTIPLIER:
        return "MULTIPLIER";
    case ModifierType::OVERRIDE:
        return "OVERRIDE";
    case ModifierType::OFFSET_PERCENT:
        return "OFFSET_PERCENT";
    }
    return "?";
}

ModifierType ReadModifierType(const engine::JsonReader& _Field) {
    const nlohmann::json* value = _Field.Value();
    if (value != nullptr && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (const ModifierType type : c_AllTypes) {
            // The match is exact, including case.
            if (text == ModifierTypeName(type)) {
                return type;
            }
        }
    } else if (value != nullptr && value->is_number_integer()) {
        const auto number = value->get<long long>();
        // Checked while still signed: converted first, -1 would become a huge index.
        if (number >= 0 && number < static_cast<long long>(c_AllTypes.size())) {
            return c_AllTypes[static_cast<std::size_t>(number)];
        }
    }
    _Field.Fail(c_Expected);
    return ModifierType::OFFSET;
}

} // namespace game
