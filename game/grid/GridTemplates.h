#pragma once

#include "engine/resources/ContentErrors.h"
#include "game/grid/ChoiceValues.h"
#include "game/grid/GridGPValues.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

class GridGPEntity;
class GridGPNewSlotData;
class GridGPObjectData;

/// What the grid's templates are built from: the board's values and template name, the choice board's
/// values, and the entity kinds of the content (the new-slot pieces, the ally unit kinds' objects, the
/// bonus objects).
struct GridTemplateContent {
    GridGPValues grid;
    std::string gridPrefab;
    ChoiceValues choice;
    std::vector<const GridGPNewSlotData*> newSlots;
    std::vector<const GridGPObjectData*> unitObjects;
    std::vector<const GridGPObjectData*> bonusObjects;
};

/// Layers of the grid's colliders, hit by the drag and drop's rays.
inline constexpr const char* c_GridSlotLayer = "GridSlot";
inline constexpr const char* c_GridObjectLayer = "GridObject";
inline constexpr const char* c_GridNewSlotLayer = "GridNewSlot";

/// Sprites of the grid's pieces.
inline constexpr const char* c_GridBlockSprite = "GridBlock";
inline constexpr const char* c_GridSelectorSprite = "GridSelector";
inline constexpr const char* c_GridTutoHighlightSprite = "GridTutoHighlight";

/// Builds an entity's shape under its (not yet awake) root: one block per cell offset, _Pitch apart,
/// each with a sprite and a collider on _Layer, linked to the blocks beside it; the first cell's block is
/// the main block.
void BuildEntityBlocks(GridGPEntity& _Entity, const std::vector<glm::ivec2>& _Shape, const glm::vec2& _Pitch,
                       const char* _Layer);

/// Registers the templates of the merge grid: the board and its cell and the choice board, named by the
/// scene's values, and one template per grid entity kind (new-slot pieces, ally unit objects, bonus
/// objects), named by the kind's m_EntityPrefab and built from its shape: one block per cell offset, each
/// linked to the blocks beside it. A template name used twice, or already taken, is recorded against the
/// kind's file.
void RegisterGridTemplates(engine::TemplateRegistry& _Templates, const GridTemplateContent& _Content,
                           engine::ContentErrors& _Errors);

} // namespace game
