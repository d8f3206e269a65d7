#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/grid/GridGPObject.h"

namespace game {

class AllyUnitData;

/// The grid object of an ally unit kind. On the grid it stands for one ally unit on the raft plank under
/// each cell it covers; it puts them there when attached, replaces them when its level changes and
/// removes them when it leaves the grid.
class GridGPObjectUnit : public GridGPObject {
public:
    using GridGPObject::GridGPObject;

    /// Stores the kind and its deck index, shows the kind's block icon and colours the blocks.
    void SetUnitData(AllyUnitData* _UnitData, int _UnitIndex);
    AllyUnitData* GetUnitData() const { return m_UnitData; }
    int GetUnitIndex() const { return m_UnitIndex; }

    /// Shows the marker that a stat bonus dragged next to it would upgrade it.
    void EnableUpgrade(bool _Enable);
    bool IsUpgradeShown() const;

    /// Covers the cells, then puts the units on them (when it covers any).
    void Attach(GridGPSlot* _Slot, bool _Immediate) override;
    /// Removes the units, then frees the cells.
    void Detach() override;
    /// Stores the level; on the grid, the units are replaced by units of the new level.
    void SetMergeLevel(bool _IsMerge, int _MergeLevel) override;

    /// Set by the template.
    void SetUpgradeContainer(engine::GameObject& _Container) { m_UpgradeContainer = _Container; }

protected:
    /// Hides the upgrade marker, after the grid object's own creation step.
    void Awake() override;

private:
    /// Spawns one unit of the kind at this merge level per covered cell, in cell order, and equips it on
    /// the raft plank of the cell (with the upgrade effect when _IsMerge).
    void CreateUnitsOnSlots(bool _IsMerge);
    /// Destroys the unit on the raft plank of each covered cell and empties the plank.
    void ClearUnits();

    engine::Ref<engine::GameObject> m_UpgradeContainer;
    int m_UnitIndex = 0;
    AllyUnitData* m_UnitData = nullptr;
};

} // namespace game
