#pragma once

#include "engine/services/SoundOutput.h"

#include <optional>
#include <string_view>

namespace game {

/// Every moment the game plays a sound for. Each has the name of its description in the folder
/// "Sounds" (`content/Sounds/<name>.json`). When more are asked for in one frame than may play, the
/// earlier ones in this list go first and the others wait for a later frame; the moments that also ask
/// for a haptic come first, so the two stay in step.
enum class SoundId : int {
    Victory,
    Defeat,
    // The moments that also ask for a haptic.
    Merge,
    CardPicked,
    Place,
    PlankAdded,
    Reroll,
    EnemyDeath,
    // The others.
    WaveStart,
    WaveEnd,
    LevelUp,
    SkillStep,
    ChestOpen,
    RewardCard,
    CardShown,
    PickUp,
    DropBack,
    Button,
    Coin,
    AttackArcher,
    AttackBrute,
    AttackSpearman,
    AttackViking,
    AttackWizard,
    AttackGeneric,
    Hit,
    RaftHit,
    Count
};

inline constexpr int c_SoundCount = static_cast<int>(SoundId::Count);

/// The name of the sound's description file, without ".json".
std::string_view SoundName(SoundId _Sound);
/// The sound of that name, if the game plays one.
std::optional<SoundId> SoundByName(std::string_view _Name);
/// The fight's sounds follow the game's clock; the player's own gestures and the screens' sounds play
/// on the interface's.
engine::SoundClock SoundClockOf(SoundId _Sound);

} // namespace game
