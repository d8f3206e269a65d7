#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/grid/AttachMode.h"
#include "game/grid/GridGPBlock.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class GridGPEntityData;
class GridGPSlot;

/// Anything the player drags onto the merge grid: a shape of square blocks that sits on the grid when
/// each block covers one cell. Its position on the grid is the cell under its main block.
class GridGPEntity : public engine::Component {
public:
    /// Seconds of real time the appear scale lasts: 1 / 4.
    static constexpr float c_ScaleSpeed = 4.f;

    using engine::Component::Component;

    /// Keeps the data when it is of the entity's own family, otherwise none.
    virtual void SetData(const GridGPEntityData* _Data) = 0;

    /// The shape fit, with the main block on _Slot.
    bool CanAttachTo(GridGPSlot& _Slot, const GridEntityList* _IgnoredEntities, GridSlotList& _ValidatedSlots,
                     AttachMode _AttachMode) const;
    /// Covers the cells with the main block on _Slot (none: leaves the grid list empty), and with
    /// _Immediate moves the entity over them at once. The fit is not tested; callers test it first.
    virtual void Attach(GridGPSlot* _Slot, bool _Immediate);
    /// Frees the covered cells.
    virtual void Detach();
    /// Moves an attached entity over its cells, _ZOffset in front of the board; does nothing off the grid.
    virtual void GoToAttachPos(float _ZOffset);
    /// The world point that puts the main block over its cell, _ZOffset towards the grid camera (−z).
    glm::vec3 GetAttachPos(float _ZOffset) const;

    /// Blinks every block.
    void Blink();
    /// Grows the entity from _ScaleFactor to scale 1 in a quarter second of real time.
    void Scale(float _ScaleFactor);

    bool IsAttachedToGrid() const;
    /// The cell under the main block, or nullptr off the grid.
    GridGPSlot* GetGridSlot() const;
    /// The cells covered now, main block's cell first; empty off the grid.
    const GridSlotList& GetSlots() const { return m_Slots; }

    GridGPBlock* GetMainBlock() const { return m_MainBlock.Get(); }
    const std::vector<engine::Ref<GridGPBlock>>& GetAllBlocks() const { return m_AllBlocks; }
    /// Set by the template: the main block and every block of the shape (main block included).
    void SetBlocks(GridGPBlock& _MainBlock, std::vector<engine::Ref<GridGPBlock>> _AllBlocks);

protected:
    /// Colours every block.
    void ColorBlocks(const glm::vec4& _Color);

private:
    engine::Sequence ScaleSequence(float _ScaleFactor);

    engine::Ref<GridGPBlock> m_MainBlock;
    std::vector<engine::Ref<GridGPBlock>> m_AllBlocks;
    GridSlotList m_Slots;
};

} // namespace game
