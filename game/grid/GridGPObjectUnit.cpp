#include "game/grid/GridGPObjectUnit.h"

#include "game/progression/AllyUnitData.h"

namespace game {

void GridGPObjectUnit::Awake() {
    GridGPObject::Awake();
    EnableUpgrade(false);
}

void GridGPObjectUnit::SetUnitData(AllyUnitData* _UnitData, int _UnitIndex) {
    m_UnitData = _UnitData;
    m_UnitIndex = _UnitIndex;
    if (_UnitData != nullptr) {
        SetIcon(_UnitData->m_BlockIcon);
        SetColor(_UnitData->m_BlockColor);
    }
}

void GridGPObjectUnit::EnableUpgrade(bool _Enable) {
    if (engine::GameObject* container = m_UpgradeContainer.Get()) {
        container->SetActive(_Enable);
    }
}

bool GridGPObjectUnit::IsUpgradeShown() const {
    const engine::GameObject* container = m_UpgradeContainer.Get();
    return container != nullptr && container->IsActiveSelf();
}

void GridGPObjectUnit::Attach(GridGPSlot* _Slot, bool _Immediate) {
    GridGPObject::Attach(_Slot, _Immediate);
    if (!GetSlots().empty()) {
        CreateUnitsOnSlots(false);
    }
}

void GridGPObjectUnit::Detach() {
    ClearUnits();
    GridGPObject::Detach();
}

void GridGPObjectUnit::SetMergeLevel(bool _IsMerge, int _MergeLevel) {
    GridGPObject::SetMergeLevel(_IsMerge, _MergeLevel);
    if (!GetSlots().empty()) {
        ClearUnits();
        CreateUnitsOnSlots(_IsMerge);
    }
}

} // namespace game
