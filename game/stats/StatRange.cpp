/*
 * Holds the allowed starting range of each known stat and checks stat lists read from content. One
 * table serves both the range lookup and the message listing the valid names, so the two cannot
 * disagree. CheckNeededStats is independent of that table and compares only the keys it is given.
 */
#include "game/stats/StatRange.h"

#include "engine/resources/JsonReader.h"
#include "game/core/Constants.h"
#include "game/stats/StatName.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

namespace {

using Range = engine::ContentRange<float>;

/// The largest life, damage or reward a stat may start from: levels, merges and cards multiply it,
/// and the products must stay far inside a float and an integer.
constexpr float c_LargestAmount = 1e7f;
/// The largest multiplying factor (a crit, an area or bounce share, a slow's power).
constexpr float c_LargestFactor = 1000.f;

// Life, cooldown and speed have minimums above 0, while the other stats may be 0. The ranges limit
// what content may state; modifiers applied later through GameSystem do not consult them.
constexpr std::array<std::pair<std::string_view, Range>, 24> c_StatRanges{{
    {Constants::c_StatAllyTeamIndex, {0.f, 1.f}},
    {Constants::c_StatEnemyTeamIndex, {0.f, 1.f}},
    {Constants::c_StatAllyUnitIndex, {0.f, 1000.f}},
    {Constants::c_StatTotalLife, {1.f, c_LargestAmount}},
    {Constants::c_StatLife, {1.f, c_LargestAmount}},
    {Constants::c_StatDamage, {0.f, c_LargestAmount}},
    {Constants::c_StatCooldown, {0.05f, 3600.f}},
    {Constants::c_StatSpeed, {0.01f, 1000.f}},
    {Constants::c_StatRange, {0.f, 10000.f}},
    {Constants::c_StatILCReward, {0.f, c_LargestAmount}},
    {Constants::c_StatCritChance, {0.f, 1.f}},
    {Constants::c_StatCritDamage, {0.f, c_LargestFactor}},
    {Constants::c_StatAOERadius, {0.f, 1000.f}},
    {Constants::c_StatAOEDamage, {0.f, c_LargestFactor}},
    // Each bounce is one more projectile flight.
    {Constants::c_StatBounceCount, {0.f, 100.f}},
    {Constants::c_StatBounceDamage, {0.f, c_LargestFactor}},
    {Constants::c_StatBurnDuration, {0.f, 3600.f}},
    {Constants::c_StatBurnDamage, {0.f, c_LargestFactor}},
    {Constants::c_StatSlowFrequency, {0.f, c_LargestFactor}},
    {Constants::c_StatSlowDuration, {0.f, 3600.f}},
    {Constants::c_StatSlowPower, {0.f, c_LargestFactor}},
    // The skill tree's bonuses, as fractions (0.05 is +5 %).
    {Constants::c_StatRaftLife, {0.f, 100.f}},
    {Constants::c_StatAllDamage, {0.f, 100.f}},
    {Constants::c_StatSCReward, {0.f, 100.f}},
}};

// Adding a known stat name without a range stops the build here. Only the counts are compared, so
// a new row must carry the new name itself.
static_assert(c_StatRanges.size() == StatName::c_KnownNames.size(), "every stat name has a range");

} // namespace

std::optional<engine::ContentRange<float>> FindStatRange(std::string_view _StatName) {
    // A linear search with an exact, case-sensitive match; an unknown name gives nullopt, which
    // the caller must test before using the range.
    for (const auto& [name, range] : c_StatRanges) {
        if (name == _StatName) {
            return range;
        }
    }
    return std::nullopt;
}

std::string DescribeKnownStatNames() {
    std::string text = "one of the stat names";
    for (std::size_t index = 0; index < c_StatRanges.size(); ++index) {
        // A space joins the first name to the introduction and commas separate the others.
        text += index == 0 ? " " : ", ";
        text += c_StatRanges[index].first;
    }
    return text;
}

void CheckNeededStats(const engine::JsonReader& _StatList, const std::vector<std::string>& _Keys,
                      std::initializer_list<std::string_view> _Needed) {
    std::string missing;
    for (const std::string_view name : _Needed) {
        // Extra or repeated keys do no harm, as only the presence of each needed name counts. With
        // no keys at all, every needed name is missing.
        if (std::find(_Keys.begin(), _Keys.end(), name) == _Keys.end()) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    // Missing stats are reported only against a real array. A list that is absent or has another
    // type gets no message from this function.
    if (!missing.empty() && _StatList.Value() != nullptr && _StatList.Value()->is_array()) {
        std::string needed;
        for (const std::string_view name : _Needed) {
            needed += (needed.empty() ? "" : ", ") + std::string(name);
        }
        // If Life, Damage and Speed are needed and only Life is there, the text is "the stats
        // Life, Damage, Speed (Damage, Speed missing)": one message for the whole list, not one
        // per stat.
        _StatList.Fail("the stats " + needed + " (" + missing + " missing)");
    }
}

} // namespace game
