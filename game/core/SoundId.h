#pragma once

#include "engine/services/SoundOutput.h"

#include <optional>
#include <string_view>

namespace game {

/// Every moment the game plays a sound for. Each has the name of its description in the folder
/// "Sounds" (`content/Sounds/<name>.json`). When more are asked for in one frame than may play, the
/// earlier ones in this list go first.
enum class SoundId : int {
    Victory,
    Defeat,
    WaveStart,
    WaveEnd,
    LevelUp,
    SkillStep,
    ChestOpen,
    RewardCard,
    CardShown,
    CardPicked,
    Merge,
    Place,
    PlankAdded,
    PickUp,
    DropBack,
    Reroll,
    Button,
    Coin,
    EnemyDeath,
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
