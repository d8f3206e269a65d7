#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/enemies/EnemyLayoutData.h"
#include "game/enemies/EnemyLevelData.h"
#include "game/enemies/EnemyUnitData.h"

#include <filesystem>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

/// The enemy kinds, wave layouts and levels, with the names between them resolved.
struct EnemyContent {
    std::vector<EnemyUnitData> units;
    std::vector<EnemyLayoutData> layouts;
    std::vector<EnemyLevelData> levels;
};

/// Loads the three folders, resolves the names and checks what the waves rely on: every chapter has an
/// eligible level, every name is known. Problems are added to _Errors. The result must not be copied
/// once resolved (the levels point into the layouts, the layouts into the kinds).
/// Checks that every kind names a unit template and model templates that exist; run once the templates
/// are registered.
void CheckEnemyTemplates(const std::filesystem::path& _Root, const EnemyContent& _Content,
                         const engine::TemplateRegistry& _Templates, engine::ContentErrors& _Errors);

void LoadEnemyContent(const std::filesystem::path& _Root, EnemyContent& _Content,
                      engine::ContentErrors& _Errors);

} // namespace game
