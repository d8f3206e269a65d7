#pragma once

#include "platform/common/EngineSetup.h"
#include "platform/common/RunOptions.h"

#include <ostream>

namespace platform {

/// The balance run of --balance: the bot plays each seed's journey of --chapters chapters, each from a
/// fresh save in memory (or a copy of --from-save's), on --threads threads with one engine each. Every
/// chapter gives one JSON line in --out: the chapter's fields of --json, its seed and "game", its place in
/// the seed's journey from 0 (a lost chapter is played again, so a chapter may come more than once). Lines
/// of one seed are written together, seeds in the order they finish. With --keep-replays, the replay of
/// every lost chapter is written there as seed-S-game-G.json. A progress bar goes to _Out when it is a
/// terminal. Returns the process's exit code.
int RunBalance(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
               const ExtraSetup& _ExtraSetup = {});

} // namespace platform
