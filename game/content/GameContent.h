#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/cards/CardAsset.h"
#include "game/combat/CombatContent.h"
#include "game/content/GameSceneValues.h"
#include "game/enemies/EnemyContent.h"
#include "game/grid/GridGPNewSlotData.h"
#include "game/grid/ObjectBonusAsset.h"
#include "game/grid/RaftSlotData.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SkillTreeStatData.h"
#include "game/progression/SkillTreeSteps.h"
#include "game/tutorial/TutoChoiceKey.h"
#include "game/ui/UiLayouts.h"
#include "game/world/EnviroChunkData.h"
#include "game/world/EnviroData.h"
#include "game/world/SoundContent.h"

#include <filesystem>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

/// Every data asset of the game, loaded once per engine context from the content folder and shared
/// read-only by the managers of every chapter.
struct GameContent {
    std::vector<EnviroData> enviros;
    std::vector<EnviroChunkData> enviroChunks;
    std::vector<SkillTreeStatData> skillTreeStats;
    /// The skill tree's steps; they point into skillTreeStats and allyUnits.
    SkillTreeSteps skillTreeSteps;
    GameSceneValues gameScene;
    EnemyContent enemies;
    UiLayouts ui;
    std::vector<RaftSlotData> raftSlots;
    std::vector<PropData> props;
    /// The ally unit kinds. The card modifiers a kind gains live here, for one chapter: the scene
    /// "Game" clears them when it is built.
    std::vector<AllyUnitData> allyUnits;
    std::vector<GridGPNewSlotData> newSlots;
    /// The bonus object kinds (heal and stat bonuses), in file-name order.
    std::vector<ObjectBonusAsset> objectBonuses;
    CombatContent combat;
    /// The cards offered between waves, in file-name order. A card prepares each offer on its own
    /// definition (the chosen deck position, the coins).
    std::vector<CardAsset> cards;
    /// The sound effects and the music.
    SoundContent sounds;
};

/// Reads every content folder under _Root into _Content and returns every problem found.
engine::ContentErrors LoadGameContent(const std::filesystem::path& _Root, GameContent& _Content);

/// Checks that the templates the content names exist (the ally kinds' units and models); run once
/// every template is registered.
void CheckContentTemplates(const GameContent& _Content, const engine::TemplateRegistry& _Templates,
                           engine::ContentErrors& _Errors);

/// The kinds the intro's scripted offers may name.
TutoChoiceKinds TutoChoiceKindsOf(GameContent& _Content);

/// The content of the current engine context.
GameContent& Content();

} // namespace game
