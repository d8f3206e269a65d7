#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

/// What one chapter of a headless run came to.
struct ChapterReport {
    int chapter = 0;
    /// "SUCCESS", "FAILURE", "unfinished", or "STUCK" when the chapter's end screen led nowhere.
    std::string phase;
    /// For a stuck chapter: the screen that offered no way on, and how the chapter had ended.
    std::string screen;
    std::string outcome;
    int wavesWon = 0;
    int waveCount = 0;
    int softReward = 0;
    int shardStacks = 0;
    /// The chest's shards by ally unit kind.
    std::map<std::string, int> shardsEarned;
    /// Every kind's level and the shards it holds after the chapter.
    std::map<std::string, int> levels;
    std::map<std::string, int> shards;
    /// The soft currency held after the chapter.
    int softCurrency = 0;
    double gameSeconds = 0.0;
    long long frames = 0;
    /// The skill tree level and the kinds on the four deck slots (empty text for a free slot), as saved
    /// when the chapter ended.
    int skillLevel = 0;
    std::vector<std::string> deck;
    /// The pick keys of the cards picked between waves, in order.
    std::vector<std::string> cardPicks;
    /// Bonus objects put on the grid.
    int bonusesPlaced = 0;

    nlohmann::json ToJson() const;
};

} // namespace platform
