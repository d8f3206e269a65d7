/*
 * Writes a stat's name, icon and value into the row's widgets and reads the two texts back from
 * them. Init sets what identifies the stat, and Refresh replaces the value alone, so a level
 * change needs no second Init. The row keeps no copy of the strings: without a label the text is
 * dropped, and its getter returns an empty string.
 */
#include "game/ui/ShardableStatUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<ShardableStatUI>& ShardableStatUI::Declaration() {
    using D = PanelDeclaration<ShardableStatUI>;
    using Self = ShardableStatUI;
    static const D declaration{"ShardableStatUI",
                               PanelRole::Part,
                               {D::Element("m_NameText", &Self::m_NameText),
                                D::Element("m_Icon", &Self::m_Icon),
                                D::Element("m_ValueText", &Self::m_ValueText)}};
    return declaration;
}

// Leaves the value label untouched, so a row reused for another stat shows the old value until
// Refresh is called.
void ShardableStatUI::Init(const std::string& _NameStr, const std::string& _Icon) {
    if (engine::TextLabel* name = m_NameText.Get()) {
        name->SetText(_NameStr);
    }
    if (engine::Image* icon = m_Icon.Get()) {
        icon->SetSprite(_Icon);
    }
}

void ShardableStatUI::Refresh(const std::string& _ValueStr) {
    if (engine::TextLabel* value = m_ValueText.Get()) {
        value->SetText(_ValueStr);
    }
}

std::string ShardableStatUI::GetName() const {
    const engine::TextLabel* name = m_NameText.Get();
    return name != nullptr ? name->GetText() : std::string();
}

std::string ShardableStatUI::GetValue() const {
    const engine::TextLabel* value = m_ValueText.Get();
    return value != nullptr ? value->GetText() : std::string();
}

} // namespace game
