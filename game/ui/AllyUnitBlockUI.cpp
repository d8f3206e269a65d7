/*
 * Fills one block of the upgrade panel with kind entries made from a template. Init sets up the
 * header, RegisterAllyUnit appends entries, and Refresh and GetAllyUnitUI then work through the
 * recorded list, skipping entries whose object is gone.
 */
#include "game/ui/AllyUnitBlockUI.h"

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/AllyUnitUI.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<AllyUnitBlockUI>& AllyUnitBlockUI::Declaration() {
    using D = PanelDeclaration<AllyUnitBlockUI>;
    using Self = AllyUnitBlockUI;
    static const D declaration{"AllyUnitBlockUI",
                               PanelRole::Part,
                               {D::Element("m_ContentSizeFitter", &Self::m_ContentSizeFitter),
                                D::Number("m_HeaderSize", &Self::m_HeaderSize, 0.f),
                                D::Element("m_HeaderContainer", &Self::m_HeaderContainer),
                                D::Element("m_HeaderText", &Self::m_HeaderText),
                                D::Template("m_AllyUnitUIPrefab", "AllyUnitUI", &Self::m_AllyUnitUIPrefab),
                                D::Element("m_Container", &Self::m_Container)}};
    return declaration;
}

void AllyUnitBlockUI::Init(bool _HasHeader, const std::string& _HeaderStr) {
    if (engine::GameObject* header = m_HeaderContainer.Get()) {
        header->SetActive(_HasHeader);
        // The header takes its height in the block's own layout, which sizes the block.
        engine::RectTransform& rect = engine::EnsureRectTransform(*header);
        // Switching the header off is not enough: its height is also set to 0 so that it takes no
        // room. With a header size of 80, the height is 80 with a header and 0 without.
        rect.SetSize({rect.GetSize().x, _HasHeader ? m_HeaderSize : 0.f});
    }
    if (_HasHeader) {
        if (engine::TextLabel* text = m_HeaderText.Get()) {
            text->SetText(_HeaderStr);
        }
    }
}

// Kinds are not checked for duplicates: registering one twice adds two entries. An entry joins the
// list only after its Init, so Refresh never meets one without a kind.
void AllyUnitBlockUI::RegisterAllyUnit(AllyUnitData& _AllyUnitData) {
    engine::RectTransform* container = m_Container.Get();
    // Without a container the entry goes directly under the block.
    auto* entry = engine::CurrentContext().templates.Instantiate<AllyUnitUI>(
        GetScene(), m_AllyUnitUIPrefab, container != nullptr ? &container->GetTransform() : &GetTransform());
    if (entry == nullptr) {
        return;
    }
    entry->Init(_AllyUnitData);
    m_AllyUnitUIs.emplace_back(entry);
}

void AllyUnitBlockUI::Refresh() {
    for (const engine::Ref<AllyUnitUI>& entry : m_AllyUnitUIs) {
        if (AllyUnitUI* shown = entry.Get()) {
            shown->Refresh();
        }
    }
}

// Kinds are matched by address, not by content, so a copy of the data finds nothing. The caller
// must pass the same object that was registered.
AllyUnitUI* AllyUnitBlockUI::GetAllyUnitUI(const AllyUnitData& _AllyUnitData) const {
    for (const engine::Ref<AllyUnitUI>& entry : m_AllyUnitUIs) {
        if (AllyUnitUI* shown = entry.Get(); shown != nullptr && shown->GetAllyUnitData() == &_AllyUnitData) {
            return shown;
        }
    }
    return nullptr;
}

// Reads the header object's state, not a stored flag, so it follows later switches too.
bool AllyUnitBlockUI::HasHeader() const {
    const engine::GameObject* header = m_HeaderContainer.Get();
    return header != nullptr && header->IsActiveSelf();
}

} // namespace game
