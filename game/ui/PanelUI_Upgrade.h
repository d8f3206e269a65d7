#pragma once

#include "engine/core/Ref.h"
#include "game/ui/PanelUI.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

class AllyUnitBlockUI;
class AllyUnitData;
class AllyUnitSlotUI;
class AllyUnitUI;
template <class Owner>
struct PanelDeclaration;

/// The unit upgrade panel of the preparation screen: the four deck slots on top and the blocks of kind
/// entries below (unlocked kinds, then the "Locked" ones). The collection registers the slots and blocks
/// once and asks for refreshes; the panel holds no game state.
class PanelUI_Upgrade : public PanelUI {
public:
    using PanelUI::PanelUI;

    /// Its parts, in the preparation screen's file.
    static const PanelDeclaration<PanelUI_Upgrade>& Declaration();

    /// Adds the next deck slot (indices 0, 1, 2, 3 in registration order) with its equip button hidden.
    AllyUnitSlotUI* RegisterSlot();
    /// The slot at the index, or nullptr.
    AllyUnitSlotUI* GetSlotUI(int _Index) const;
    /// Adds a block of entries, with or without a header.
    AllyUnitBlockUI* RegisterBlock(bool _HasHeader, const std::string& _HeaderStr);
    /// Refreshes every block's entries.
    void Refresh();
    /// The first entry of the kind among the blocks, or nullptr.
    AllyUnitUI* GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const;

    const std::vector<engine::Ref<AllyUnitSlotUI>>& GetSlotUIs() const { return m_AllyUnitSlotUIs; }
    const std::vector<engine::Ref<AllyUnitBlockUI>>& GetBlockUIs() const { return m_AllyUnitBlockUIs; }

private:
    std::string m_AllyUnitSlotUIPrefab;
    engine::Ref<engine::RectTransform> m_SlotContainer;
    std::string m_AllyUnitBlockUIPrefab;
    engine::Ref<engine::RectTransform> m_BlockContainer;
    std::vector<engine::Ref<AllyUnitSlotUI>> m_AllyUnitSlotUIs;
    std::vector<engine::Ref<AllyUnitBlockUI>> m_AllyUnitBlockUIs;
};

} // namespace game
