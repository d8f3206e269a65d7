#pragma once

#include "game/stats/ModifierType.h"

#include <string>

namespace engine {
class JsonReader;
}

namespace game {

/// A modifier held apart from the stored value and folded in on every read, tagged with the identifier
/// of whoever applied it so that it can be withdrawn exactly. Also the element of authored modifier lists.
struct TempStatModifier {
    /// The stat's name in authored lists; left empty in a unit's table, which is keyed by name.
    std::string m_Key;
    int m_Identifier = 0;
    ModifierType m_ModifierType = ModifierType::OFFSET;
    float m_Value = 0.f;

    /// Reads an authored entry: "m_Key", "m_ModifierType" and "m_Value" are required, "m_Identifier"
    /// defaults to 0.
    static TempStatModifier Read(const engine::JsonReader& _Reader);
};

} // namespace game
