#include "game/ui/PanelUI_Combat.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/ui/SettingsPopup.h"

namespace game {

void PanelUI_Combat::SetParts(engine::TextLabel* _ChapterText, engine::Button* _PlayButton,
                              engine::Button* _SettingsButton) {
    m_SettingsButton = engine::Ref<engine::Button>(_SettingsButton);
    m_ChapterText = engine::Ref<engine::TextLabel>(_ChapterText);
    m_PlayButton = engine::Ref<engine::Button>(_PlayButton);
}

void PanelUI_Combat::SetChapter(const std::string& _ChapterStr) {
    m_ChapterStr = _ChapterStr;
    if (engine::TextLabel* text = m_ChapterText.Get()) {
        text->SetText(_ChapterStr);
    }
}

void PanelUI_Combat::OnPlayButton() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnPlayButton();
    }
}

void PanelUI_Combat::OnSettingsButton() {
    if (SettingsPopup* settings = SettingsPopup::Instance()) {
        settings->Show();
    }
}

} // namespace game
