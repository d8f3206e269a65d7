#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/combat/CombatContent.h"
#include "game/core/GameSceneValues.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/world/EnviroData.h"

#include <filesystem>
#include <vector>

namespace game {

/// Every data asset of the game, loaded once per engine context from the content folder and shared
/// read-only by the managers of every chapter.
struct GameContent {
    std::vector<EnviroData> enviros;
    std::vector<SkillTreeStatData> skillTreeStats;
    GameSceneValues gameScene;
    CombatContent combat;
};

/// Reads every content folder under _Root into _Content and returns every problem found.
engine::ContentErrors LoadGameContent(const std::filesystem::path& _Root, GameContent& _Content);

/// The content of the current engine context.
GameContent& Content();

} // namespace game
