#pragma once

#include "game/core/KnownStats.h"

#include <array>

namespace game {

/// The game's tuning values and stat names.
namespace Constants {

/// Preference key of the soft currency amount.
inline constexpr const char* c_SCSaveKey = "SoftCurrency";
/// Reroll price = 10 × 1.2 to the power of the reroll index, rounded half to even.
inline constexpr int c_RerollPriceBase = 10;
inline constexpr float c_RerollPriceFactor = 1.2f;
/// Offset of an entity placed on a grid slot, and the same while it glows.
inline constexpr float c_GridObjectZOffset = 1.5f;
inline constexpr float c_GridObjectGlowZOffset = 2.0f;
/// Seconds between the raft's checks, while it moves, for a nearer enemy.
inline constexpr float c_UnitStateCheckFrequency = 1.0f;
/// Factor of enemy "Damage" and "TotalLife" by wave index within the chapter.
inline constexpr std::array<float, 10> c_EnemyIntraFactors = {1.0f, 1.1f, 1.2f, 1.4f, 1.6f,
                                                              1.8f, 2.0f, 2.2f, 2.4f, 2.6f};
/// Factor of enemy "Damage" and "TotalLife" per chapter: 1.05 to the power of the chapter index.
inline constexpr float c_EnemyMetaFactor = 1.05f;
/// Seconds before the first wave's enemies spawn, and before a later wave's.
inline constexpr float c_StartDelay = 0.5f;
inline constexpr float c_WaveDelay = 0.0f;
/// Largest spawn distance of an enemy.
inline constexpr float c_WaveDistance = 125.f;
/// Ally units in the deck.
inline constexpr int c_DeckAllyUnitCount = 4;
/// An ally's "Damage" is multiplied by this to the power of its merge level.
inline constexpr float c_AllyMergeDamageFactor = 2.0f;
/// Soft reward of chapter 0 and what each chapter adds.
inline constexpr int c_LevelSCRewardBase = 100;
inline constexpr int c_LevelSCRewardInc = 50;
/// Shards of chapter 0 and what each chapter adds.
inline constexpr int c_LevelShardRewardBase = 10;
inline constexpr int c_LevelShardRewardInc = 5;
/// Shards per stack.
inline constexpr int c_ShardStackCount = 5;
/// Skill tree price = ⌊1.1 to the power of the step index × 100⌋.
inline constexpr int c_SkillTreeSCPriceBase = 100;
inline constexpr float c_SkillTreeSCPriceFactor = 1.1f;
/// Raft "TotalLife" = 1300 × the skill tree factor of "RaftLife", rounded half to even.
inline constexpr int c_RaftLifeBase = 1300;
/// Scale of an item while it lies on the choice board.
inline constexpr float c_ChoiceItemScale = 0.8f;
/// Cards offered per choice (fewer when fewer are eligible).
inline constexpr int c_CardChoiceCount = 3;

// Stat names, from the one list of game/core/KnownStats.h: c_StatLife = "Life", ...
#define TIDEWAKE_STAT_TEXT(Name) inline constexpr const char* c_Stat##Name = #Name;
TIDEWAKE_KNOWN_STATS(TIDEWAKE_STAT_TEXT)
#undef TIDEWAKE_STAT_TEXT

} // namespace Constants

} // namespace game
