#pragma once

#include "platform/common/Replay.h"
#include "platform/common/RunOptions.h"

#include <optional>
#include <ostream>

namespace engine {
class EngineContext;
}

namespace platform {

/// Reads --replay into the run's options: the seed, scene, frames, chapters and time limit come from the
/// replay. A replay made by another version of the game or with other content is refused. Without
/// --save-dir it plays on a save in memory. Problems go to _Err; returns the exit code of one.
std::optional<int> LoadReplay(RunOptions& _Options, std::optional<Replay>& _Replay, std::ostream& _Err);

/// Once the engine is set up: starts the store from the replay's save and the screen at its size. A data
/// folder that already holds a save is refused, so a replay never overwrites a player's progress.
std::optional<int> StartFromReplaySave(engine::EngineContext& _Context, const Replay& _Replay,
                                       std::ostream& _Err);

} // namespace platform
