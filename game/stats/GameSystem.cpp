/*
 * Applies permanent and temporary changes to stats and manages named features, holding no state of
 * its own: the caller passes in its tables. Permanent modifiers rewrite the value in the sheet.
 * Temporary ones sit in a separate table under their applier's identifier, and GetStat folds them
 * in on each read, so withdrawing one leaves no rounding residue in the stored value. Features are
 * plain map entries from a name to its parameters.
 */
#include "game/stats/GameSystem.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <string>

namespace game::GameSystem {

namespace {

/// Clamps without requiring _Min <= _Max: below the minimum wins first.
float ClampIntoRange(float _Value, float _Min, float _Max) {
    // The order of the tests settles a reversed range, for which std::clamp is undefined. With
    // minimum 5 and maximum 3, a value of 4 gives 5 and a value of 6 gives 3.
    if (_Value < _Min) {
        return _Min;
    }
    if (_Value > _Max) {
        return _Max;
    }
    return _Value;
}

/// The permanent effect of one modifier; false when it cannot apply to an absent stat.
bool ApplyPermanent(StatSheet& _Stats, StatName _Key, float _Value, ModifierType _Modifier) {
    // Null means the stat is absent. Each case reads through the pointer before calling Set and
    // does not use it afterwards.
    const float* stored = _Stats.Find(_Key);
    switch (_Modifier) {
    case ModifierType::OFFSET:
        _Stats.Set(_Key, stored != nullptr ? *stored + _Value : _Value);
        return true;
    case ModifierType::MULTIPLIER:
        if (stored == nullptr) {
            engine::LogError("Can't multiply on " + _Key.Text());
            return false;
        }
        _Stats.Set(_Key, *stored * _Value);
        return true;
    case ModifierType::OVERRIDE:
        _Stats.Set(_Key, _Value);
        return true;
    case ModifierType::OFFSET_PERCENT:
        if (stored == nullptr) {
            engine::LogError("Can't offset percent on " + _Key.Text());
            return false;
        }
        // A stored 200 with a value of 0.25 becomes 250.
        _Stats.Set(_Key, *stored + *stored * _Value);
        return true;
    }
    return false;
}

} // namespace

bool HasStat(const StatSheet& _Stats, StatName _Key) {
    return _Stats.Has(_Key);
}

float GetStat(const StatSheet& _Stats, const TempStatTable& _TempStats, StatName _Key) {
    const float* stored = _Stats.Find(_Key);
    if (stored == nullptr) {
        // Temporary modifiers do not bring a stat into being: without a stored value the result is
        // 0 even if an OFFSET is waiting in the table.
        return 0.f;
    }
    float value = *stored;
    if (const TempStatTable::List* modifiers = _TempStats.Find(_Key)) {
        // List order counts: from 10, +5 then ×2 gives 30, while ×2 then +5 gives 25.
        for (const TempStatModifier& modifier : *modifiers) {
            if (modifier.m_ModifierType == ModifierType::OFFSET) {
                value += modifier.m_Value;
            } else if (modifier.m_ModifierType == ModifierType::MULTIPLIER) {
                value *= modifier.m_Value;
            }
        }
    }
    return value;
}

void ApplyStatModifier(StatSheet& _Stats, StatName _Key, float _Value, ModifierType _Modifier, bool _HasRange,
                       float _MinRange, float _MaxRange) {
    ApplyPermanent(_Stats, _Key, _Value, _Modifier);
    if (_HasRange) {
        // Looked up again after the change, since the modifier may just have created the stat. If
        // a multiplication was refused the stat is still absent, and the clamp must not create it.
        if (const float* stored = _Stats.Find(_Key)) {
            _Stats.Set(_Key, ClampIntoRange(*stored, _MinRange, _MaxRange));
        }
    }
}

void ApplyTempStatModifier(TempStatTable& _TempStats, StatName _Key, int _Identifier, float _Value,
                           ModifierType _Modifier) {
    TempStatTable::List& modifiers = _TempStats.ListFor(_Key);
    const auto held =
        std::find_if(modifiers.begin(), modifiers.end(), [_Identifier](const TempStatModifier& _Entry) {
            return _Entry.m_Identifier == _Identifier;
        });
    // Replacing in place keeps the folding order. With 10 stored and the entries +5 and ×2,
    // changing the first to +1 gives 22; removing and appending it would give 21.
    if (held != modifiers.end()) {
        held->m_ModifierType = _Modifier;
        held->m_Value = _Value;
        return;
    }
    TempStatModifier added;
    added.m_Identifier = _Identifier;
    added.m_ModifierType = _Modifier;
    added.m_Value = _Value;
    modifiers.push_back(std::move(added));
}

void UnapplyTempStatModifier(TempStatTable& _TempStats, StatName _Key, int _Identifier) {
    // Looking first avoids asking for a writable list for a stat that has no temporary modifiers.
    if (_TempStats.Find(_Key) == nullptr) {
        return;
    }
    std::erase_if(_TempStats.ListFor(_Key), [_Identifier](const TempStatModifier& _Entry) {
        return _Entry.m_Identifier == _Identifier;
    });
}

bool HasFeature(const FeatureTable& _Features, std::string_view _Key) {
    // The map's transparent comparator allows the lookup by string_view without building a string.
    return _Features.contains(_Key);
}

std::optional<std::vector<float>> GetFeature(const FeatureTable& _Features, std::string_view _Key) {
    const auto found = _Features.find(_Key);
    if (found == _Features.end()) {
        return std::nullopt;
    }
    // The caller gets a copy, so changing it does not alter the table. An empty vector means
    // enabled without parameters, which differs from nullopt.
    return found->second;
}

void EnableFeature(FeatureTable& _Features, std::string_view _Key, std::vector<float> _Params) {
    // The explicit lookup is needed because emplace would leave the old parameters of an existing
    // key untouched.
    const auto found = _Features.find(_Key);
    if (found != _Features.end()) {
        found->second = std::move(_Params);
        return;
    }
    _Features.emplace(std::string(_Key), std::move(_Params));
}

void DisableFeature(FeatureTable& _Features, std::string_view _Key) {
    const auto found = _Features.find(_Key);
    // Disabling a feature that is not enabled does nothing.
    if (found != _Features.end()) {
        _Features.erase(found);
    }
}

} // namespace game::GameSystem
