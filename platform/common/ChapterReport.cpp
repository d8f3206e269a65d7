/*
 * Flattens one chapter's result into a JSON object under fixed snake_case keys, which are the
 * names a consumer of the output depends on.
 */
#include "platform/common/ChapterReport.h"

namespace platform {

nlohmann::json ChapterReport::ToJson() const {
    nlohmann::json json = {{"chapter", chapter},
                           {"phase", phase},
                           {"waves_won", wavesWon},
                           {"wave_count", waveCount},
                           {"soft_reward", softReward},
                           {"shard_stacks", shardStacks},
                           {"shards_earned", shardsEarned},
                           {"levels", levels},
                           {"shards", shards},
                           {"soft_currency", softCurrency},
                           {"game_seconds", gameSeconds},
                           {"frames", frames},
                           {"card_picks", cardPicks},
                           {"bonuses_placed", bonusesPlaced},
                           {"skill_level", skillLevel},
                           {"deck", deck}};
    // These two keys appear only when filled, so a consumer has to test for them. A run stuck on
    // the preparation screen, for instance, has a screen but no outcome.
    if (!screen.empty()) {
        json["screen"] = screen;
    }
    if (!outcome.empty()) {
        json["outcome"] = outcome;
    }
    return json;
}

} // namespace platform
