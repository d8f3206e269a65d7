/*
 * Connects the chapter label and the two buttons of the combat panel to the class and passes
 * clicks on: play goes to the Chapter instance, settings to the SettingsPopup instance. A click
 * whose target instance is null does nothing.
 */
#include "game/ui/PanelUI_Combat.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Chapter.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SettingsPopup.h"

namespace game {

const PanelDeclaration<PanelUI_Combat>& PanelUI_Combat::Declaration() {
    using D = PanelDeclaration<PanelUI_Combat>;
    static const D declaration{
        "PanelUI_Combat",
        PanelRole::Part,
        {D::Element("m_ChapterText", &PanelUI_Combat::m_ChapterText),
         D::Button<&PanelUI_Combat::OnPlayButton>("m_PlayButton", &PanelUI_Combat::m_PlayButton),
         D::Button<&PanelUI_Combat::OnSettingsButton>("m_SettingsButton",
                                                      &PanelUI_Combat::m_SettingsButton)}};
    return declaration;
}

void PanelUI_Combat::SetChapter(const std::string& _ChapterStr) {
    // Stored before the label is looked up, so GetChapterText returns the new text even when the
    // label reference is empty.
    m_ChapterStr = _ChapterStr;
    if (engine::TextLabel* text = m_ChapterText.Get()) {
        text->SetText(_ChapterStr);
    }
}

void PanelUI_Combat::OnPlayButton() {
    if (Chapter* game = Chapter::Instance()) {
        game->OnPlayButton();
    }
}

void PanelUI_Combat::OnSettingsButton() {
    if (SettingsPopup* settings = SettingsPopup::Instance()) {
        settings->Show();
    }
}

} // namespace game
