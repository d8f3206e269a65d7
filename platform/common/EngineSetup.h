#pragma once

#include "platform/common/RunOptions.h"

#include <functional>
#include <optional>
#include <ostream>

namespace engine {
class ContentErrors;
class EngineContext;
} // namespace engine

namespace platform {

/// More set-up a program adds to the game's own before the scene starts.
using ExtraSetup = std::function<void(engine::EngineContext& _Context, engine::ContentErrors& _Errors)>;

/// Marks the intro tutorial done in the player's data (not flushed), as --intro-done asks.
void MarkIntroDone(engine::EngineContext& _Context);

/// Sets an engine context up the way every runner of the game does: the seed, the content folder, the
/// player's data folder, the game's content, templates and scenes, then _ExtraSetup when given, and
/// --intro-done.
/// Problems go to _Err; returns the exit code of a failure (the data folder in use by another game,
/// broken content, an unknown --scene), or nothing when the scene may start.
std::optional<int> SetUpEngine(engine::EngineContext& _Context, const RunOptions& _Options,
                               std::ostream& _Err, const ExtraSetup& _ExtraSetup = {});

} // namespace platform
