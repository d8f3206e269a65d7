#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/grid/AttachMode.h"
#include "game/grid/GridSide.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace game {

class GridGPEntity;
class GridGPSlot;

/// Cells gathered by a walk over a shape, in the order they were reached.
using GridSlotList = std::vector<engine::Ref<GridGPSlot>>;
/// Entities whose cells a fit test treats as free.
using GridEntityList = std::vector<engine::Ref<GridGPEntity>>;

/// One square of an entity's shape. Its four neighbour blocks describe the shape as a graph (normally
/// mutual links); walking it from any block reaches every block. It answers whether the shape fits with
/// this block on a cell, marks the cells the shape covers, and flashes red when a drop is refused.
class GridGPBlock : public engine::Component {
public:
    static constexpr glm::vec4 c_BlinkColor{1.f, 0.f, 0.f, 1.f};
    /// The blink fades from red back to the block's colour in 1 / 4 s.
    static constexpr float c_BlinkSpeed = 4.f;

    using engine::Component::Component;

    GridGPBlock* GetNeighbour(GridSide _Side) const { return m_Neighbours[GridSideIndex(_Side)].Get(); }
    void SetNeighbour(GridSide _Side, GridGPBlock* _Block) { m_Neighbours[GridSideIndex(_Side)] = _Block; }

    /// Stores the colour and colours the sprite.
    void SetColor(const glm::vec4& _Color);
    const glm::vec4& GetColor() const { return m_Color; }

    /// Whether the shape fits with this block on _Slot: every cell it would cover exists, suits the mode
    /// and is free (or covered by an ignored entity). Cells examined are appended to _ValidatedSlots, each
    /// once; after a success it lists exactly the covered cells, _Slot first. _IgnoredEntities may be null.
    bool CanAttachTo(GridGPSlot& _Slot, const GridEntityList* _IgnoredEntities, GridSlotList& _ValidatedSlots,
                     AttachMode _AttachMode);
    /// Marks (or clears) every cell the shape covers with this block on _Slot and lists them in
    /// _ValidatedSlots. The shape must fit (tested with CanAttachTo).
    void SetAttached(GridGPEntity* _Entity, GridGPSlot& _Slot, bool _Attach, GridSlotList& _ValidatedSlots);

    /// Flashes the sprite red and fades back to the block's colour; a new blink restarts from red.
    void Blink();

    GridGPSlot* GetSlot() const { return m_Slot.Get(); }
    /// The last cell covered, kept after the entity left the grid.
    GridGPSlot* GetPreviousSlot() const { return m_PreviousSlot.Get(); }

    /// Set by the template before the block wakes.
    void SetRenderer(engine::SpriteRenderer* _Renderer) { m_Renderer = _Renderer; }
    engine::SpriteRenderer* GetRenderer() const { return m_Renderer.Get(); }

private:
    engine::Sequence BlinkSequence();

    std::array<engine::Ref<GridGPBlock>, 4> m_Neighbours;
    engine::Ref<engine::SpriteRenderer> m_Renderer;
    engine::Ref<GridGPSlot> m_Slot;
    engine::Ref<GridGPSlot> m_PreviousSlot;
    glm::vec4 m_Color{1.f};
};

/// Whether the list holds that cell.
bool ContainsSlot(const GridSlotList& _Slots, const GridGPSlot& _Slot);

} // namespace game
