#pragma once

#include "game/core/Constants.h"
#include "game/core/KnownStats.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The name of a stat, interned: two names are equal when their texts are equal, but comparing them and
/// looking them up in a sheet costs one integer. The known stat names (game/core/KnownStats.h) have fixed
/// ids, the same on every thread, and can be built at compile time. Any other text (a stat named only by
/// content) gets its id from the current engine context on first use, so such a name is only meaningful in
/// the context that made it.
class StatName {
public:
    /// Texts with fixed ids, in id order.
#define TIDEWAKE_STAT_NAME(Name) std::string_view(#Name),
    static constexpr auto c_KnownNames =
        std::to_array<std::string_view>({TIDEWAKE_KNOWN_STATS(TIDEWAKE_STAT_NAME)});
#undef TIDEWAKE_STAT_NAME

    constexpr StatName(std::string_view _Text) : m_Id(FindKnown(_Text)) {
        if (m_Id == c_NotKnown) {
            m_Id = InternInContext(_Text);
        }
    }
    constexpr StatName(const char* _Text) : StatName(std::string_view(_Text)) {}
    StatName(const std::string& _Text) : StatName(std::string_view(_Text)) {}

    /// The name of an id handed out before (by Id()).
    static constexpr StatName FromId(std::uint32_t _Id) {
        return StatName(_Id, IdTag{});
    }

    /// Small and dense: usable as an index into a flat sheet.
    constexpr std::uint32_t Id() const {
        return m_Id;
    }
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

/// The known stat names as interned names (Stats::c_Life, ...), for the code that reads stats every frame.
namespace Stats {
#define TIDEWAKE_STAT_CONSTANT(Name) inline constexpr StatName c_##Name{#Name};
TIDEWAKE_KNOWN_STATS(TIDEWAKE_STAT_CONSTANT)
#undef TIDEWAKE_STAT_CONSTANT
} // namespace Stats

} // namespace game
