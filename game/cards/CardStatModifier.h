#pragma once

#include "game/stats/ModifierType.h"
#include "game/stats/StatFormat.h"

#include <string>

namespace engine {
class JsonReader;
}

namespace game {

class IStatModifier;

/// One stat change a card makes, and how the card's text shows it: "{Damage}" in a description becomes
/// this modifier's value when its stat is "Damage".
struct CardStatModifier {
    std::string m_StatKey;
    ModifierType m_ModifierType = ModifierType::OFFSET;
    float m_Value = 0.f;
    StatFormat m_Format;

    /// A permanent modifier on the unit's stat sheet.
    void Apply(IStatModifier& _StatModifier) const;
    /// The text with every "{stat}" of this modifier's stat replaced by its formatted value.
    std::string FormatStat(const std::string& _Str) const { return FormatStat(_Str, m_Value); }
    std::string FormatStat(const std::string& _Str, float _Value) const;
    /// The value as the card shows it; a multiplier reads as its change unless _IsDiff.
    std::string FormatStat(float _Value, bool _IsDiff) const;

    /// Reads "m_StatKey", "m_ModifierType", "m_Value" and "m_Format" (optional); a value out of range is
    /// recorded.
    static CardStatModifier Read(const engine::JsonReader& _Reader);
};

/// _Str with every occurrence of _From replaced by _To.
std::string ReplaceAll(std::string _Str, const std::string& _From, const std::string& _To);

} // namespace game
