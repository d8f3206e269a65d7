#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/combat/AttackDataAsset.h"
#include "game/combat/CombatEffectData.h"
#include "game/combat/CombatUnitTemplateData.h"
#include "game/combat/DamagerTemplateData.h"
#include "game/combat/UnitModelData.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class EngineContext;
class JsonReader;
} // namespace engine

namespace game {

/// The combat content: effect, damager, model and unit templates and the attack data assets, each
/// named after its file.
struct CombatContent {
    std::vector<CombatEffectData> effects;
    std::vector<AttackDataAsset> attacks;
    std::vector<DamagerTemplateData> damagers;
    std::vector<UnitModelData> models;
    std::vector<CombatUnitTemplateData> units;
};

/// Reads content/Combat/{Effects,Attacks,Damagers,Models,Units} under _Root into _Content, recording
/// every problem in _Errors. Unit templates get their attack data asset resolved; an unknown one is
/// recorded against the unit's field.
void LoadCombatContent(const std::filesystem::path& _Root, CombatContent& _Content,
                       engine::ContentErrors& _Errors);

/// Registers every combat template of _Content in the context's template registry, then checks that
/// every template name the content uses (effects, damagers, models) names a registered template of the
/// right kind, recording each one that does not.
void RegisterCombatTemplates(engine::EngineContext& _Context, const CombatContent& _Content,
                             engine::ContentErrors& _Errors);

/// Loads the combat content of the context's content folder into the game's content and registers its
/// templates; returns every problem found.
engine::ContentErrors RegisterCombatTemplates(engine::EngineContext& _Context);

} // namespace game
