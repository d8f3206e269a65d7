#include "game/ui/InfoPopup.h"

#include "engine/ui/TextLabel.h"

namespace game {

void InfoPopup::SetParts(engine::TextLabel* _HeaderText, engine::RectTransform* _Container) {
    m_HeaderText = engine::Ref<engine::TextLabel>(_HeaderText);
    m_Container = engine::Ref<engine::RectTransform>(_Container);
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
    m_ContentTr = nullptr;
}

} // namespace game
