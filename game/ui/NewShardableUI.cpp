#include "game/ui/NewShardableUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

void NewShardableUI::SetParts(engine::TextLabel* _NameText, engine::Image* _Icon) {
    m_NameText = engine::Ref<engine::TextLabel>(_NameText);
    m_Icon = engine::Ref<engine::Image>(_Icon);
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
