#pragma once

#include "game/core/Constants.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The name of a stat, interned: two names are equal when their texts are equal, but comparing them and
/// looking them up in a sheet costs one integer. The stat names of Constants have fixed ids, the same on
/// every thread, and can be built at compile time. Any other text (a stat named only by content) gets
/// its id from the current engine context on first use, so such a name is only meaningful in the context
/// that made it.
class StatName {
public:
    /// Texts with fixed ids, in id order.
    static constexpr std::array<std::string_view, 24> c_KnownNames = {
        Constants::c_StatAllyTeamIndex, Constants::c_StatEnemyTeamIndex, Constants::c_StatAllyUnitIndex,
        Constants::c_StatTotalLife,     Constants::c_StatLife,           Constants::c_StatDamage,
        Constants::c_StatCooldown,      Constants::c_StatSpeed,          Constants::c_StatRange,
        Constants::c_StatILCReward,     Constants::c_StatCritChance,     Constants::c_StatCritDamage,
        Constants::c_StatAOERadius,     Constants::c_StatAOEDamage,      Constants::c_StatBounceCount,
        Constants::c_StatBounceDamage,  Constants::c_StatBurnDuration,   Constants::c_StatBurnDamage,
        Constants::c_StatSlowFrequency, Constants::c_StatSlowDuration,   Constants::c_StatSlowPower,
        Constants::c_StatRaftLife,      Constants::c_StatAllDamage,      Constants::c_StatSCReward,
    };

    constexpr StatName(std::string_view _Text) : m_Id(FindKnown(_Text)) {
        if (m_Id == c_NotKnown) {
            m_Id = InternInContext(_Text);
        }
    }
    constexpr StatName(const char* _Text) : StatName(std::string_view(_Text)) {}
    StatName(const std::string& _Text) : StatName(std::string_view(_Text)) {}

    /// The name of an id handed out before (by Id()).
    static constexpr StatName FromId(std::uint32_t _Id) { return StatName(_Id, IdTag{}); }

    /// Small and dense: usable as an index into a flat sheet.
    constexpr std::uint32_t Id() const { return m_Id; }
    /// The name as written ("Damage").
    std::string Text() const;

    constexpr bool operator==(const StatName&) const = default;

private:
    static constexpr std::uint32_t c_NotKnown = UINT32_MAX;
    struct IdTag {};

    constexpr StatName(std::uint32_t _Id, IdTag) : m_Id(_Id) {}

    static constexpr std::uint32_t FindKnown(std::string_view _Text) {
        for (std::uint32_t id = 0; id < c_KnownNames.size(); ++id) {
            if (c_KnownNames[id] == _Text) {
                return id;
            }
        }
        return c_NotKnown;
    }
    /// The id of a name that is not one of Constants, handed out by the current engine context.
    static std::uint32_t InternInContext(std::string_view _Text);

    std::uint32_t m_Id;
};

/// The stat names of Constants as interned names, for the code that reads stats every frame.
namespace Stats {
inline constexpr StatName c_AllyTeamIndex{Constants::c_StatAllyTeamIndex};
inline constexpr StatName c_EnemyTeamIndex{Constants::c_StatEnemyTeamIndex};
inline constexpr StatName c_AllyUnitIndex{Constants::c_StatAllyUnitIndex};
inline constexpr StatName c_TotalLife{Constants::c_StatTotalLife};
inline constexpr StatName c_Life{Constants::c_StatLife};
inline constexpr StatName c_Damage{Constants::c_StatDamage};
inline constexpr StatName c_Cooldown{Constants::c_StatCooldown};
inline constexpr StatName c_Speed{Constants::c_StatSpeed};
inline constexpr StatName c_Range{Constants::c_StatRange};
inline constexpr StatName c_ILCReward{Constants::c_StatILCReward};
inline constexpr StatName c_CritChance{Constants::c_StatCritChance};
inline constexpr StatName c_CritDamage{Constants::c_StatCritDamage};
inline constexpr StatName c_AOERadius{Constants::c_StatAOERadius};
inline constexpr StatName c_AOEDamage{Constants::c_StatAOEDamage};
inline constexpr StatName c_BounceCount{Constants::c_StatBounceCount};
inline constexpr StatName c_BounceDamage{Constants::c_StatBounceDamage};
inline constexpr StatName c_BurnDuration{Constants::c_StatBurnDuration};
inline constexpr StatName c_BurnDamage{Constants::c_StatBurnDamage};
inline constexpr StatName c_SlowFrequency{Constants::c_StatSlowFrequency};
inline constexpr StatName c_SlowDuration{Constants::c_StatSlowDuration};
inline constexpr StatName c_SlowPower{Constants::c_StatSlowPower};
inline constexpr StatName c_RaftLife{Constants::c_StatRaftLife};
inline constexpr StatName c_AllDamage{Constants::c_StatAllDamage};
inline constexpr StatName c_SCReward{Constants::c_StatSCReward};
} // namespace Stats

} // namespace game
