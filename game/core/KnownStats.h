#pragma once

/// Every stat the code names, written once. Each entry gives the stat's text (its identifier as
/// written), its fixed id (its place in this list), Constants::c_Stat<Name> and Stats::c_<Name>; a new
/// stat is one entry here. Stats are stored as floats even where the meaning is an integer.
///
/// The macro takes the macro to apply to each entry: TIDEWAKE_KNOWN_STATS(ENTRY) expands to
/// ENTRY(AllyTeamIndex) ENTRY(EnemyTeamIndex) ...
#define TIDEWAKE_KNOWN_STATS(ENTRY)                                                                          \
    ENTRY(AllyTeamIndex)                                                                                     \
    ENTRY(EnemyTeamIndex)                                                                                    \
    ENTRY(AllyUnitIndex)                                                                                     \
    ENTRY(TotalLife)                                                                                         \
    ENTRY(Life)                                                                                              \
    ENTRY(Damage)                                                                                            \
    ENTRY(Cooldown)                                                                                          \
    ENTRY(Speed)                                                                                             \
    ENTRY(Range)                                                                                             \
    ENTRY(ILCReward)                                                                                         \
    ENTRY(CritChance)                                                                                        \
    ENTRY(CritDamage)                                                                                        \
    ENTRY(AOERadius)                                                                                         \
    ENTRY(AOEDamage)                                                                                         \
    ENTRY(BounceCount)                                                                                       \
    ENTRY(BounceDamage)                                                                                      \
    ENTRY(BurnDuration)                                                                                      \
    ENTRY(BurnDamage)                                                                                        \
    ENTRY(SlowFrequency)                                                                                     \
    ENTRY(SlowDuration)                                                                                      \
    ENTRY(SlowPower)                                                                                         \
    ENTRY(RaftLife)                                                                                          \
    ENTRY(AllDamage)                                                                                         \
    ENTRY(SCReward)
