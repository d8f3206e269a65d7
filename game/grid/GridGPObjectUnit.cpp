/*
 * Keeps the ally units on the raft in step with the grid object that stands for them. Attaching
 * spawns one unit per covered cell, a level change while on the grid replaces them, and detaching
 * destroys them. The cell's coordinates are the only link between object and unit: no unit pointer
 * is stored here, so removal asks the raft again.
 */
#include "game/grid/GridGPObjectUnit.h"

#include "engine/core/Scene.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/Raft.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"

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
    // The base call settles which cells are covered; with none, there is nowhere to put units.
    if (!GetSlots().empty()) {
        CreateUnitsOnSlots(false);
    }
}

void GridGPObjectUnit::Detach() {
    // Must come before the base call, which frees the very cells this walks to find the units.
    ClearUnits();
    GridGPObject::Detach();
}

void GridGPObjectUnit::SetMergeLevel(bool _IsMerge, int _MergeLevel) {
    GridGPObject::SetMergeLevel(_IsMerge, _MergeLevel);
    // Off the grid only the level is stored; a later Attach spawns the units with it.
    if (!GetSlots().empty()) {
        ClearUnits();
        CreateUnitsOnSlots(_IsMerge);
    }
}

void GridGPObjectUnit::CreateUnitsOnSlots(bool _IsMerge) {
    AllyUnitManager* allies = AllyUnitManager::Instance();
    Raft* raft = Raft::Instance();
    if (allies == nullptr || raft == nullptr || m_UnitData == nullptr) {
        return;
    }
    for (const engine::Ref<GridGPSlot>& slot : GetSlots()) {
        if (!slot) {
            continue;
        }
        CombatUnit_Ally* unit = allies->SpawnUnit(*m_UnitData, m_UnitIndex, GetMergeLevel());
        raft->EquipUnit(slot->GetCoords(), unit, _IsMerge);
    }
}

void GridGPObjectUnit::ClearUnits() {
    Raft* raft = Raft::Instance();
    if (raft == nullptr) {
        return;
    }
    for (const engine::Ref<GridGPSlot>& slot : GetSlots()) {
        if (!slot) {
            continue;
        }
        if (CombatUnit_Ally* unit = raft->GetUnit(slot->GetCoords())) {
            GetScene().Destroy(unit->GetGameObject());
        }
        // Done even when no unit was found, and after Destroy so the plank doesn't keep pointing
        // at a destroyed unit.
        raft->EquipUnit(slot->GetCoords(), nullptr, false);
    }
}

} // namespace game
