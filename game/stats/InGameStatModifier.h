#pragma once

#include "game/stats/ModifierType.h"

#include <string>

namespace game {

/// A stat change gained during a chapter (from a card) by an ally unit kind; every unit of that kind
/// gets it when it is created. It is removed by its key.
struct InGameStatModifier {
    /// Identifier of the modifier itself.
    std::string m_Key;
    /// The stat it changes.
    std::string m_StatKey;
    ModifierType m_Type = ModifierType::OFFSET;
    float m_Value = 0.f;
};

} // namespace game
