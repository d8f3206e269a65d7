#pragma once

#include "engine/resources/ContentErrors.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class TemplateRegistry;
}

namespace game {

struct GameContent;
class GridGPEntity;

/// Layers of the grid's colliders, hit by the drag and drop's rays.
inline constexpr const char* c_GridSlotLayer = "GridSlot";
inline constexpr const char* c_GridObjectLayer = "GridObject";
inline constexpr const char* c_GridNewSlotLayer = "GridNewSlot";

/// Sprites of the grid's pieces.
inline constexpr const char* c_GridBlockSprite = "GridBlock";
inline constexpr const char* c_GridSelectorSprite = "GridSelector";
inline constexpr const char* c_GridTutoHighlightSprite = "GridTutoHighlight";

/// Registers the templates of the merge grid: the board and its cell and the choice board, named by the
/// scene's values, and
/// one template per grid entity kind (new-slot pieces, ally unit objects), named by the kind's
/// m_EntityPrefab and built from its shape: one block per cell offset, each linked to the blocks beside
/// it. A template name used twice, or already taken, is recorded against the kind's file.
/// Builds an entity's shape under its (not yet awake) root: one block per cell offset, _Pitch apart,
/// each with a sprite and a collider on _Layer, linked to the blocks beside it; the first cell's block is
/// the main block.
void BuildEntityBlocks(GridGPEntity& _Entity, const std::vector<glm::ivec2>& _Shape, const glm::vec2& _Pitch,
                       const char* _Layer);

void RegisterGridTemplates(engine::TemplateRegistry& _Templates, const GameContent& _Content,
                           engine::ContentErrors& _Errors);

} // namespace game
