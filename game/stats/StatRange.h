#pragma once

#include "engine/resources/ContentRange.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JsonReader;
}

namespace game {

/// The values a stat named by content may take, by stat name: lives above 0, cooldowns and speeds
/// above 0 (a unit that never attacks or an enemy that never arrives would keep a chapter from ending),
/// chances from 0 to 1, counts that loop bounded, and every other stat finite and within what a fight
/// can use. Nothing for a name that is no stat of the game.
std::optional<engine::ContentRange<float>> FindStatRange(std::string_view _StatName);

/// "one of the stat names AllyTeamIndex, ..., SCReward", for a stat key that FindStatRange does not know.
std::string DescribeKnownStatNames();

/// Records on `_StatList` (the reader of a list of stats) the names of `_Needed` that `_Keys` lacks, in one
/// problem: a unit without them could not fight. Nothing when the list itself was missing.
void CheckNeededStats(const engine::JsonReader& _StatList, const std::vector<std::string>& _Keys,
                      std::initializer_list<std::string_view> _Needed);

} // namespace game
