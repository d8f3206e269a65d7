#pragma once

#include "game/stats/FeatureTable.h"
#include "game/stats/ModifierType.h"
#include "game/stats/StatName.h"
#include "game/stats/StatSheet.h"
#include "game/stats/TempStatTable.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// The functions that work on stat sheets, temporary modifier tables and feature tables. Units and
/// behaviours keep their own tables and forward to these.
namespace GameSystem {

/// Whether the sheet has the stat.
bool HasStat(const StatSheet& _Stats, StatName _Key);

/// The stored value with the stat's temporary OFFSET and MULTIPLIER entries folded in, in the order
/// they were applied (other kinds are skipped); 0 for a stat the sheet does not have.
float GetStat(const StatSheet& _Stats, const TempStatTable& _TempStats, StatName _Key);

/// Rewrites the stored value by the modifier kind. MULTIPLIER and OFFSET_PERCENT on an absent stat log
/// an error and change nothing. With _HasRange, a stat that exists afterwards is clamped into
/// [_MinRange, _MaxRange] (below the minimum gives the minimum, else above the maximum the maximum).
void ApplyStatModifier(StatSheet& _Stats, StatName _Key, float _Value, ModifierType _Modifier,
                       bool _HasRange = false, float _MinRange = 0.f, float _MaxRange = 0.f);

/// Adds a temporary modifier, or, when the identifier already holds one on this stat, replaces its kind
/// and value in place (keeping its position in the order).
void ApplyTempStatModifier(TempStatTable& _TempStats, StatName _Key, int _Identifier, float _Value,
                           ModifierType _Modifier);

/// Withdraws every temporary modifier of the identifier on this stat.
void UnapplyTempStatModifier(TempStatTable& _TempStats, StatName _Key, int _Identifier);

bool HasFeature(const FeatureTable& _Features, std::string_view _Key);
/// The feature's parameters, or nothing when it is not enabled.
std::optional<std::vector<float>> GetFeature(const FeatureTable& _Features, std::string_view _Key);
/// Adds the feature, or replaces its parameters.
void EnableFeature(FeatureTable& _Features, std::string_view _Key, std::vector<float> _Params);
void DisableFeature(FeatureTable& _Features, std::string_view _Key);

} // namespace GameSystem

} // namespace game
