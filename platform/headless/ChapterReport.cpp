/*
 * Flattens a chapter's results into one JSON object; the list becomes an object, not an array,
 * because its entries are all pairs that start with a string.
 */
#include "platform/headless/ChapterReport.h"

namespace platform {

nlohmann::json ChapterReport::ToJson() const {
    return {{"chapter", chapter},          {"phase", phase},
            {"waves_won", wavesWon},       {"wave_count", waveCount},
            {"soft_reward", softReward},   {"shard_stacks", shardStacks},
            {"game_seconds", gameSeconds}, {"frames", frames},
            {"skill_level", skillLevel},   {"deck", deck}};
}

} // namespace platform
