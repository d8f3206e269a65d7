/*
 * Keeps the file name and clock of each sound in one constant table and answers lookups in both
 * directions. From id to name or clock it is a direct index; from name to id it is a search.
 */
#include "game/core/SoundId.h"

#include <array>

namespace game {

namespace {

struct SoundInfo {
    std::string_view name;
    engine::SoundClock clock;
};

constexpr engine::SoundClock c_Game = engine::SoundClock::Game;
constexpr engine::SoundClock c_Interface = engine::SoundClock::Interface;

/// In the order of SoundId.
constexpr std::array<SoundInfo, c_SoundCount> c_Sounds{{
    {"victory", c_Interface},
    {"defeat", c_Interface},
    {"merge", c_Interface},
    {"card_picked", c_Interface},
    {"place", c_Interface},
    {"plank_added", c_Interface},
    {"reroll", c_Interface},
    {"enemy_death", c_Game},
    {"wave_start", c_Game},
    {"wave_end", c_Game},
    {"level_up", c_Interface},
    {"skill_step", c_Interface},
    {"chest_open", c_Interface},
    {"reward_card", c_Interface},
    {"card_shown", c_Interface},
    {"pick_up", c_Interface},
    {"drop_back", c_Interface},
    {"button", c_Interface},
    {"coin", c_Game},
    {"attack_archer", c_Game},
    {"attack_brute", c_Game},
    {"attack_spearman", c_Game},
    {"attack_viking", c_Game},
    {"attack_wizard", c_Game},
    {"attack_generic", c_Game},
    {"hit", c_Game},
    {"raft_hit", c_Game},
}};

// The id is the index, so the table must follow the enum's order: Merge is 2 and finds "merge",
// the third row. Count is one past the end and must not be passed.
const SoundInfo& InfoOf(SoundId _Sound) {
    return c_Sounds[static_cast<std::size_t>(_Sound)];
}

} // namespace

std::string_view SoundName(SoundId _Sound) {
    return InfoOf(_Sound).name;
}

std::optional<SoundId> SoundByName(std::string_view _Name) {
    // The match is exact and case-sensitive; "Hit" finds nothing, while "hit" gives index 25.
    for (int index = 0; index < c_SoundCount; ++index) {
        if (c_Sounds[static_cast<std::size_t>(index)].name == _Name) {
            return static_cast<SoundId>(index);
        }
    }
    return std::nullopt;
}

engine::SoundClock SoundClockOf(SoundId _Sound) {
    return InfoOf(_Sound).clock;
}

} // namespace game
