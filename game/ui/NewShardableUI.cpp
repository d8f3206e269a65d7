/*
 * Shows a name and an icon in two parts that the panel's build binds by field name. Init writes
 * straight to those parts and stores neither string, so it must run after the build; a part that
 * is absent is skipped.
 */
#include "game/ui/NewShardableUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<NewShardableUI>& NewShardableUI::Declaration() {
    using D = PanelDeclaration<NewShardableUI>;
    static const D declaration{"NewShardableUI",
                               PanelRole::Part,
                               {D::Element("m_NameText", &NewShardableUI::m_NameText),
                                D::Element("m_Icon", &NewShardableUI::m_Icon)}};
    return declaration;
}

void NewShardableUI::Init(const std::string& _Name, const std::string& _Icon) {
    if (engine::TextLabel* name = m_NameText.Get()) {
        name->SetText(_Name);
    }
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_Icon);
    }
}

} // namespace game
