#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/grid/GridGPValues.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

class GridGPSlot;

/// The merge grid's board: cells in columns and rows, in the x-y plane, mirroring the raft seen from
/// above. Every unlocked cell has a raft plank; locked cells are room into which the raft can grow.
class GridGP : public engine::Component {
public:
    using SlotColumns = std::vector<std::vector<engine::Ref<GridGPSlot>>>;

    using engine::Component::Component;

    /// Builds the cells column by column, unlocks the start rectangle (asking the raft for a plank under
    /// each unlocked cell, column by column) and links every cell to its four neighbours.
    void Generate();

    /// The cell at (column, row); the coordinates must lie on the board.
    GridGPSlot& GetSlot(glm::ivec2 _Coords) const;
    /// The cells, indexed [column][row].
    const SlotColumns& GetSlots() const { return m_Slots; }
    glm::ivec2 GetSize() const { return m_Size; }
    /// Hides the selector of every cell.
    void ClearSelectors() const;
    /// A cell drawn uniformly among those not busy (locked or not), or nullptr when all are busy.
    GridGPSlot* GetRandomFreeSlot() const;

    // Set by the template before the board wakes.
    void Configure(const GridGPValues& _Values);
    void SetTopLeftCorner(engine::Transform& _Corner) { m_TopLeftCorner = _Corner; }
    void SetSlotContainer(engine::Transform& _Container) { m_SlotContainer = _Container; }

private:
    bool IsUnlockedAtStart(glm::ivec2 _Coords) const;
    GridGPSlot* CreateSlot(glm::ivec2 _Coords);
    void LinkSlots();

    engine::Ref<engine::Transform> m_TopLeftCorner;
    glm::ivec2 m_Size{0, 0};
    std::string m_SlotPrefab;
    glm::vec2 m_SlotSize{1.f, 1.f};
    engine::Ref<engine::Transform> m_SlotContainer;
    glm::ivec2 m_UnlockedXRange{0, -1};
    glm::ivec2 m_UnlockedYRange{0, -1};
    SlotColumns m_Slots;
};

} // namespace game
