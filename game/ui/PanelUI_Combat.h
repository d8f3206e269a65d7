#pragma once

#include "engine/core/Ref.h"
#include "game/ui/PanelUI.h"

#include <string>

namespace engine {
class Button;
class TextLabel;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The combat panel of the preparation screen: the chapter about to be played, the play button that
/// starts the fight and the settings button.
class PanelUI_Combat : public PanelUI {
public:
    using PanelUI::PanelUI;

    /// Its parts, in the preparation screen's file.
    static const PanelDeclaration<PanelUI_Combat>& Declaration();
    /// The buttons, for players that press them through the pointer.
    engine::Button* GetPlayButton() const { return m_PlayButton.Get(); }
    engine::Button* GetSettingsButton() const { return m_SettingsButton.Get(); }

    /// The chapter flow sets "Chapter " and the chapter's number when it is created.
    void SetChapter(const std::string& _ChapterStr);
    const std::string& GetChapterText() const { return m_ChapterStr; }

    /// The play button: the fight starts.
    void OnPlayButton();
    /// The settings button: the settings popup opens.
    void OnSettingsButton();

private:
    engine::Ref<engine::TextLabel> m_ChapterText;
    engine::Ref<engine::Button> m_PlayButton;
    engine::Ref<engine::Button> m_SettingsButton;
    std::string m_ChapterStr;
};

} // namespace game
