#pragma once

#include "platform/common/RunOptions.h"

#include <nlohmann/json.hpp>

namespace engine {
class EngineContext;
}

namespace platform {

class BotPlayer;
class ChapterRunner;

/// The JSON summary a run prints with --json: the game's own (phase, saved chapter), the player, what
/// the bot did, the chapters played, frames, game seconds and _RealSeconds. _Bot and _Chapters are
/// nullptr when the run had none.
nlohmann::json DescribeRun(engine::EngineContext& _Context, const RunOptions& _Options, const BotPlayer* _Bot,
                           const ChapterRunner* _Chapters, double _RealSeconds);

} // namespace platform
