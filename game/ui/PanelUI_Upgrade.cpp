/*
 * Creates deck slots and unit blocks from two templates and keeps a reference to each in
 * registration order. RegisterSlot and RegisterBlock follow the same path: choose the container,
 * or the panel's own transform when there is none, then instantiate, initialise, store and return.
 * Refresh and GetAllyUnitUI walk the stored blocks and leave the single entries to them, so they
 * reach only blocks registered before the call.
 */
#include "game/ui/PanelUI_Upgrade.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AllyUnitBlockUI.h"
#include "game/ui/AllyUnitSlotUI.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<PanelUI_Upgrade>& PanelUI_Upgrade::Declaration() {
    using D = PanelDeclaration<PanelUI_Upgrade>;
    using Self = PanelUI_Upgrade;
    static const D declaration{
        "PanelUI_Upgrade",
        PanelRole::Part,
        {D::Template("m_AllyUnitSlotUIPrefab", "AllyUnitSlotUI", &Self::m_AllyUnitSlotUIPrefab),
         D::Element("m_SlotContainer", &Self::m_SlotContainer),
         D::Template("m_AllyUnitBlockUIPrefab", "AllyUnitBlockUI", &Self::m_AllyUnitBlockUIPrefab),
         D::Element("m_BlockContainer", &Self::m_BlockContainer)}};
    return declaration;
}

AllyUnitSlotUI* PanelUI_Upgrade::RegisterSlot() {
    engine::RectTransform* container = m_SlotContainer.Get();
    auto* slot = engine::CurrentContext().templates.Instantiate<AllyUnitSlotUI>(
        GetScene(), m_AllyUnitSlotUIPrefab,
        container != nullptr ? &container->GetTransform() : &GetTransform());
    if (slot == nullptr) {
        return nullptr;
    }
    // The size before the slot is added is its index: 0 for the first, 1 for the second. Init
    // therefore has to stay ahead of emplace_back.
    slot->Init(static_cast<int>(m_AllyUnitSlotUIs.size()));
    m_AllyUnitSlotUIs.emplace_back(slot);
    return slot;
}

AllyUnitSlotUI* PanelUI_Upgrade::GetSlotUI(int _Index) const {
    if (_Index < 0 || _Index >= static_cast<int>(m_AllyUnitSlotUIs.size())) {
        return nullptr;
    }
    // Can be null for a valid index too, when the stored reference is empty.
    return m_AllyUnitSlotUIs[static_cast<std::size_t>(_Index)].Get();
}

AllyUnitBlockUI* PanelUI_Upgrade::RegisterBlock(bool _HasHeader, const std::string& _HeaderStr) {
    engine::RectTransform* container = m_BlockContainer.Get();
    auto* block = engine::CurrentContext().templates.Instantiate<AllyUnitBlockUI>(
        GetScene(), m_AllyUnitBlockUIPrefab,
        container != nullptr ? &container->GetTransform() : &GetTransform());
    // A failed block is not stored, so the list holds only blocks that have been through Init.
    if (block == nullptr) {
        return nullptr;
    }
    block->Init(_HasHeader, _HeaderStr);
    m_AllyUnitBlockUIs.emplace_back(block);
    return block;
}

void PanelUI_Upgrade::Refresh() {
    for (const engine::Ref<AllyUnitBlockUI>& block : m_AllyUnitBlockUIs) {
        if (AllyUnitBlockUI* shown = block.Get()) {
            shown->Refresh();
        }
    }
}

AllyUnitUI* PanelUI_Upgrade::GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const {
    // Searches in registration order, so if two blocks hold an entry for the same data, the
    // earlier block's entry is returned.
    for (const engine::Ref<AllyUnitBlockUI>& block : m_AllyUnitBlockUIs) {
        if (AllyUnitBlockUI* shown = block.Get()) {
            if (AllyUnitUI* entry = shown->GetAllyUnitUI(_AllyUnitData)) {
                return entry;
            }
        }
    }
    return nullptr;
}

} // namespace game
