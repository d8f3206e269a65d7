#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/core/SceneNames.h"

#include <nlohmann/json.hpp>

namespace engine {
class EngineContext;
}

namespace game {

/// Prepares an engine context to run the game: loads every content file of the context's content
/// folder, and registers the game's templates and scenes. Returns every content problem found; the
/// game must not start when there is any.
engine::ContentErrors SetUpGame(engine::EngineContext& _Context);

/// What a headless run reports about the game when it ends (its phase); the runner adds what the
/// store holds once it has been flushed.
nlohmann::json DescribeRun(engine::EngineContext& _Context);

} // namespace game
