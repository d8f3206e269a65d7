/*
 * Shows one ally unit kind on a deck slot and reports presses of its equip button to
 * AllyUnitManager. SetAllyUnit creates a nested AllyUnitUI for the first kind, hands later kinds
 * to that same entry, and destroys it when the slot is emptied. A press carries just the slot's
 * index, so Init has to set that index before the button is of use.
 */
#include "game/ui/AllyUnitSlotUI.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AllyUnitManager.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<AllyUnitSlotUI>& AllyUnitSlotUI::Declaration() {
    using D = PanelDeclaration<AllyUnitSlotUI>;
    using Self = AllyUnitSlotUI;
    static const D declaration{"AllyUnitSlotUI",
                               PanelRole::Part,
                               {D::Template("m_AllyUnitUIPrefab", "AllyUnitUI", &Self::m_AllyUnitUIPrefab),
                                D::Element("m_Container", &Self::m_Container),
                                D::Button<&Self::OnEquipButton>("m_EquipButton", &Self::m_EquipButton)}};
    return declaration;
}

void AllyUnitSlotUI::Init(int _Index) {
    m_Index = _Index;
    EnableEquipButton(false);
}

void AllyUnitSlotUI::SetAllyUnit(AllyUnitData* _AllyUnitData) {
    m_AllyUnitData = _AllyUnitData;
    // The entry's whole object goes and the handle is cleared, so the next kind finds no entry and
    // builds a fresh one.
    if (_AllyUnitData == nullptr) {
        if (AllyUnitUI* entry = m_AllyUnitUI.Get()) {
            GetScene().Destroy(entry->GetGameObject());
        }
        m_AllyUnitUI = nullptr;
        return;
    }
    // Replacing one kind by another skips this block and only runs Init on the existing entry.
    if (!m_AllyUnitUI) {
        // Without a container the entry hangs directly under the slot itself.
        engine::RectTransform* container = m_Container.Get();
        m_AllyUnitUI = engine::CurrentContext().templates.Instantiate<AllyUnitUI>(
            GetScene(), m_AllyUnitUIPrefab,
            container != nullptr ? &container->GetTransform() : &GetTransform());
    }
    if (AllyUnitUI* entry = m_AllyUnitUI.Get()) {
        entry->Init(*_AllyUnitData);
    }
}

void AllyUnitSlotUI::EnableEquipButton(bool _Enable) {
    if (engine::Button* button = m_EquipButton.Get()) {
        button->GetGameObject().SetActive(_Enable);
    }
}

void AllyUnitSlotUI::OnEquipButton() {
    if (AllyUnitManager* manager = AllyUnitManager::Instance()) {
        manager->OnAllyUnitSlotEquipButton(m_Index);
    }
}

} // namespace game
