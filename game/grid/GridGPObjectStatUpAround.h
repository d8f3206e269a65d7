#pragma once

#include "game/grid/GridGPObject.h"
#include "game/grid/GridGPObjectStatUpAroundData.h"
#include "game/stats/ModifierType.h"

namespace game {

class GridGPObjectUnit;

/// The stat bonus on the grid. After every release of a dragged item it takes its modifiers off every
/// unit object on the grid and, when it sits on the grid itself, gives them to every ally unit of the
/// unit objects next to it (once per unit object, however many cells touch). Its modifiers carry the
/// object's instance id, so two stat bonuses never withdraw each other's.
class GridGPObjectStatUpAround : public GridGPObject {
public:
    using GridGPObject::GridGPObject;

    /// The grid object's data, then the stat kind's own; shows its icon and colours its blocks.
    void SetData(const GridGPEntityData* _Data) override;
    const GridGPObjectStatUpAroundData* GetStatData() const { return m_ObjectStatUpAroundData; }
    bool IsStatBonus() const override { return true; }
    bool IsBonus() const override { return true; }

    /// Handler of the release of a dragged item: withdraws, then gives the modifiers anew.
    void OnSetupChanged();
    /// Withdraws this bonus's modifiers from the units on the unit object's cells.
    void ClearStats(const GridGPObjectUnit& _GridObjectUnit) const;
    /// Gives this bonus's modifiers, at its merge level, to the units on the unit object's cells.
    void ApplyStats(const GridGPObjectUnit& _GridObjectUnit) const;

protected:
    /// The grid object's creation step, then joins the releases of the drag and drop.
    void Awake() override;

private:
    const GridGPObjectStatUpAroundData* m_ObjectStatUpAroundData = nullptr;
};

/// A stat bonus modifier's value at a merge level: OFFSET doubles per level (v × 2^L), MULTIPLIER is
/// raised to a further power per level (v^(L+1)), OVERRIDE and OFFSET_PERCENT stay v.
float StatUpAroundValue(ModifierType _Type, float _Value, int _MergeLevel);

} // namespace game
