/*
 * Builds the JSON summary of a run by taking the game's own description and adding what the runner
 * knows. Parts that a run did not have are left out rather than written as null.
 */
#include "platform/common/RunSummary.h"

#include "engine/core/EngineContext.h"
#include "game/scenes/GameSetup.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"

namespace platform {

nlohmann::json DescribeRun(engine::EngineContext& _Context, const RunOptions& _Options, const BotPlayer* _Bot,
                           const ChapterRunner* _Chapters, double _RealSeconds) {
    nlohmann::json summary = game::DescribeRun(_Context);
    // A run by frames has no "chapters" key, while a chapter run with no reports yet gets an empty
    // array.
    if (_Chapters != nullptr) {
        nlohmann::json chapters = nlohmann::json::array();
        for (const ChapterReport& report : _Chapters->GetReports()) {
            chapters.push_back(report.ToJson());
        }
        summary["chapters"] = std::move(chapters);
    }
    summary["player"] = _Options.player;
    if (_Bot != nullptr) {
        summary["bot"] = _Bot->GetStats().ToJson();
    }
    summary["frames"] = _Context.time.GetFrameCount();
    summary["game_seconds"] = _Context.time.GetTime();
    summary["real_seconds"] = _RealSeconds;
    return summary;
}

} // namespace platform
