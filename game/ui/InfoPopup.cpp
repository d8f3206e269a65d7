/*
 * Handles the popup's header text and the removal of its content; SetContent calls ClearContent
 * before it builds, so m_ContentTr tracks at most one content object.
 */
#include "game/ui/InfoPopup.h"

#include "engine/ui/TextLabel.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<InfoPopup>& InfoPopup::Declaration() {
    using D = PanelDeclaration<InfoPopup>;
    static const D declaration{"InfoPopup",
                               PanelRole::View,
                               {D::Element("m_HeaderText", &InfoPopup::m_HeaderText),
                                D::Element("m_Container", &InfoPopup::m_Container),
                                D::Button<&InfoPopup::OnOkButton>("m_OkButton", &InfoPopup::m_OkButton)}};
    return declaration;
}

void InfoPopup::SetHeaderText(const std::string& _Header) {
    if (engine::TextLabel* header = m_HeaderText.Get()) {
        header->SetText(_Header);
    }
}

void InfoPopup::ClearContent() {
    if (engine::RectTransform* content = m_ContentTr.Get()) {
        GetScene().Destroy(content->GetGameObject());
    }
    // Reset right away, so GetContent returns nullptr immediately, whenever the destroyed object
    // actually goes away.
    m_ContentTr = nullptr;
}

} // namespace game
