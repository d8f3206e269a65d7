#pragma once

#include "engine/core/Ref.h"
#include "game/ui/View.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

namespace game {

class SoundSettingsUI;

template <class Owner>
struct PanelDeclaration;

/// The settings popup of the preparation screen: a toggle that turns vibrations on and off, and the
/// sound rows (effects and music, each on or off and a volume). Showing the popup never writes a
/// setting; only a change by the player does.
class SettingsPopup : public View<SettingsPopup> {
public:
    using View::View;

    /// The popup's parts in content/ui/SettingsPopup.json.
    static const PanelDeclaration<SettingsPopup>& Declaration();

    /// The toggle's change: stores the setting and turns haptics on or off, once the popup has had its
    /// first frame (the change made by showing the saved setting is not the player's).
    void OnVibrationStatusChanged(bool _Value);
    void OnCloseButton();

    engine::Toggle* GetVibrationToggle() const { return m_VibrationToggle.Get(); }
    engine::Button* GetCloseButton() const { return m_CloseButton.Get(); }
    SoundSettingsUI* GetSoundSettings() const { return m_SoundSettings.Get(); }

protected:
    /// After the view's own creation step, the toggle shows the saved setting.
    void Awake() override;
    void Start() override;

private:
    void ShowSavedSetting();

    engine::Ref<engine::Toggle> m_VibrationToggle;
    engine::Ref<engine::Button> m_CloseButton;
    engine::Ref<SoundSettingsUI> m_SoundSettings;
    bool m_Initialized = false;
};

} // namespace game
