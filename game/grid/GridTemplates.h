#pragma once

#include "engine/resources/ContentErrors.h"

namespace engine {
class TemplateRegistry;
}

namespace game {

struct GameContent;

/// Layers of the grid's colliders, hit by the drag and drop's rays.
inline constexpr const char* c_GridSlotLayer = "GridSlot";
inline constexpr const char* c_GridObjectLayer = "GridObject";
inline constexpr const char* c_GridNewSlotLayer = "GridNewSlot";

/// Sprites of the grid's pieces.
inline constexpr const char* c_GridBlockSprite = "GridBlock";
inline constexpr const char* c_GridSelectorSprite = "GridSelector";
inline constexpr const char* c_GridTutoHighlightSprite = "GridTutoHighlight";

/// Registers the templates of the merge grid: the board and its cell, named by the scene's values, and
/// one template per grid entity kind (new-slot pieces, ally unit objects), named by the kind's
/// m_EntityPrefab and built from its shape: one block per cell offset, each linked to the blocks beside
/// it. A template name used twice, or already taken, is recorded against the kind's file.
void RegisterGridTemplates(engine::TemplateRegistry& _Templates, const GameContent& _Content,
                           engine::ContentErrors& _Errors);

} // namespace game
