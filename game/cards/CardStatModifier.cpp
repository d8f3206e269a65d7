/*
 * Reads one stat change of a card, applies it to a stat holder and writes its value into card
 * text. Read validates the key and the value's size; Apply passes key, value and type on
 * unchanged. The text path builds a placeholder from the stat key, formats the number and leaves
 * the substitution to ReplaceAll.
 */
#include "game/cards/CardStatModifier.h"

#include "engine/resources/JsonReader.h"
#include "game/stats/IStatModifier.h"
#include "game/stats/UnitStatAssembly.h"

#include <cmath>

namespace game {

namespace {

/// A card changes a stat by at most this much (or this factor): beyond it the value is a typing slip,
/// and stats stay far from the float range's end.
constexpr float c_MaxCardValue = 1.0e6f;

} // namespace

std::string ReplaceAll(std::string _Str, const std::string& _From, const std::string& _To) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (_From.empty()) {
        return _Str;
    }
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    for (std::size_t at = _Str.find(_From); at != std::string::npos; at = _Str.find(_From, at + _To.size())) {
        _Str.replace(at, _From.size(), _To);
    }
    return _Str;
}

void CardStatModifier::Apply(IStatModifier& _StatModifier) const {
    _StatModifier.ApplyStatModifier(m_StatKey, m_Value, m_ModifierType);
}

std::string CardStatModifier::FormatStat(const std::string& _Str, float _Value) const {
    const std::string placeholder = "{" + m_StatKey + "}";
    // Text without the placeholder comes back unchanged, and no value is formatted for it.
    if (_Str.find(placeholder) == std::string::npos) {
        return _Str;
    }
    return ReplaceAll(_Str, placeholder, FormatStat(_Value, false));
}

std::string CardStatModifier::FormatStat(float _Value, bool _IsDiff) const {
    // The third argument is true just for a multiplier that is not already a difference; an offset
    // passes false either way.
    return GameSystem::GetFormatedStatValue(_Value, m_Format.m_ToPercent,
                                            !_IsDiff && m_ModifierType == ModifierType::MULTIPLIER,
                                            m_Format.m_DigitCount, m_Format.m_DisplaySign);
}

CardStatModifier CardStatModifier::Read(const engine::JsonReader& _Reader) {
    CardStatModifier modifier;
    modifier.m_StatKey = _Reader.Required<std::string>("m_StatKey");
    if (_Reader.Has("m_StatKey") && modifier.m_StatKey.empty()) {
        _Reader.Child("m_StatKey").Fail("the name of a stat");
    }
    modifier.m_ModifierType = ReadModifierType(_Reader.Child("m_ModifierType"));
    modifier.m_Value = _Reader.Required<float>("m_Value");
    // The negated comparison also catches NaN; an infinite value fails the limit itself.
    if (!(std::fabs(modifier.m_Value) <= c_MaxCardValue)) {
        _Reader.Child("m_Value").Fail("a number from -1000000 to 1000000");
    }
    // The format may be left out; the modifier then keeps the default StatFormat.
    if (_Reader.Has("m_Format")) {
        modifier.m_Format = StatFormat::Read(_Reader.Child("m_Format"));
    }
    return modifier;
}

} // namespace game
