/*
 * Lends this bonus's stat modifiers to the ally units of neighbouring unit objects. Each setup
 * change makes OnSetupChanged take the modifiers back from the unit objects on the grid and then
 * apply them to the current neighbours, so repeated changes do not pile them up. Modifiers are
 * applied and removed under their key and this object's instance id, which ties them to this
 * bonus.
 */
#include "game/grid/GridGPObjectStatUpAround.h"

#include "game/combat/CombatUnit_Ally.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/grid/Raft.h"

#include <cmath>

namespace game {

namespace {

using SetupCallback = InputManager::OnSetupChanged::CallbackType;

/// Calls _Visit on the ally unit standing on the raft plank of each cell the unit object covers.
template <class Visit>
void ForEachUnitOn(const GridGPObjectUnit& _Object, Visit&& _Visit) {
    const Raft* raft = Raft::Instance();
    if (raft == nullptr) {
        return;
    }
    for (const engine::Ref<GridGPSlot>& slot : _Object.GetSlots()) {
        // An empty slot reference or a plank without a unit is skipped; an object covering three
        // cells makes up to three visits.
        if (CombatUnit_Ally* unit = slot ? raft->GetUnit(slot->GetCoords()) : nullptr) {
            _Visit(*unit);
        }
    }
}

} // namespace

float StatUpAroundValue(ModifierType _Type, float _Value, int _MergeLevel) {
    switch (_Type) {
    case ModifierType::OFFSET:
        // Doubles per level: an offset of 5 at level 2 gives 20.
        return std::ldexp(_Value, _MergeLevel);
    case ModifierType::MULTIPLIER:
        // Compounds per level: a multiplier of 1.2 stays 1.2 at level 0 and becomes 1.2 cubed,
        // 1.728, at level 2.
        return std::pow(_Value, static_cast<float>(_MergeLevel + 1));
    case ModifierType::OVERRIDE:
    case ModifierType::OFFSET_PERCENT:
        // These types ignore the merge level and keep the value as configured.
        break;
    }
    return _Value;
}

void GridGPObjectStatUpAround::Awake() {
    GridGPObject::Awake();
    if (InputManager* input = InputManager::NeededBy<GridGPObjectStatUpAround>()) {
        Subscribe(*input, input->onSetupChanged,
                  SetupCallback::Bind<&GridGPObjectStatUpAround::OnSetupChanged>(this));
    }
}

void GridGPObjectStatUpAround::SetData(const GridGPEntityData* _Data) {
    GridGPObject::SetData(_Data);
    m_ObjectStatUpAroundData = dynamic_cast<const GridGPObjectStatUpAroundData*>(_Data);
    if (m_ObjectStatUpAroundData != nullptr) {
        SetIcon(m_ObjectStatUpAroundData->m_Icon);
        SetColor(m_ObjectStatUpAroundData->m_BlockColor);
    }
}

void GridGPObjectStatUpAround::OnSetupChanged() {
    const GridManager* grid = GridManager::Instance();
    if (grid == nullptr || m_ObjectStatUpAroundData == nullptr) {
        return;
    }
    // Every unit object on the grid loses this bonus's modifiers, not only the neighbours: one that was
    // moved away would keep them otherwise.
    for (const engine::Ref<GridGPObject>& object : grid->GetObjects()) {
        const auto* unit = dynamic_cast<const GridGPObjectUnit*>(object.Get());
        // Off the grid an object covers no cells, so there would be no planks to look up.
        if (unit != nullptr && unit->IsAttachedToGrid()) {
            ClearStats(*unit);
        }
    }
    // This test must follow the clearing: a bonus that was just picked up still has to take its
    // modifiers back.
    if (!IsAttachedToGrid()) {
        return;
    }
    // The neighbours of all covered cells are collected in one list before any modifier is
    // applied.
    GridManager::ObjectList around;
    for (const engine::Ref<GridGPSlot>& slot : GetSlots()) {
        if (slot) {
            grid->FetchObjectsAround(this, *slot, around);
        }
    }
    for (const engine::Ref<GridGPObject>& object : around) {
        // Other grid objects nearby, such as another bonus, are passed over.
        if (const auto* unit = dynamic_cast<const GridGPObjectUnit*>(object.Get())) {
            ApplyStats(*unit);
        }
    }
}

void GridGPObjectStatUpAround::ClearStats(const GridGPObjectUnit& _GridObjectUnit) const {
    if (m_ObjectStatUpAroundData == nullptr) {
        return;
    }
    ForEachUnitOn(_GridObjectUnit, [&](CombatUnit_Ally& _Unit) {
        for (const TempStatModifier& modifier : m_ObjectStatUpAroundData->m_TempStatModifiers) {
            // Removal needs only the key and id, not the value, so it still works after a merge
            // has changed the level.
            _Unit.UnapplyTempStatModifier(modifier.m_Key, GetInstanceID());
        }
    });
}

void GridGPObjectStatUpAround::ApplyStats(const GridGPObjectUnit& _GridObjectUnit) const {
    if (m_ObjectStatUpAroundData == nullptr) {
        return;
    }
    ForEachUnitOn(_GridObjectUnit, [&](CombatUnit_Ally& _Unit) {
        for (const TempStatModifier& modifier : m_ObjectStatUpAroundData->m_TempStatModifiers) {
            _Unit.ApplyTempStatModifier(
                modifier.m_Key, GetInstanceID(),
                StatUpAroundValue(modifier.m_ModifierType, modifier.m_Value, GetMergeLevel()),
                modifier.m_ModifierType);
        }
    });
}

} // namespace game
