/*
 * Shows the saved settings in the popup and hands the player's vibration changes to HapticsSwitch.
 * Awake and the declaration's last step both fill in the saved values through ShowSavedSetting.
 * Since setting the toggle from code can report a change just as a press does, m_Initialized keeps
 * the handler silent until Start has run.
 */
#include "game/ui/SettingsPopup.h"

#include "engine/ui/Toggle.h"
#include "game/core/HapticsSwitch.h"
#include "game/progression/SaveManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/SoundSettingsUI.h"

namespace game {

const PanelDeclaration<SettingsPopup>& SettingsPopup::Declaration() {
    using D = PanelDeclaration<SettingsPopup>;
    static const D declaration{
        "SettingsPopup",
        PanelRole::View,
        {D::Toggle<&SettingsPopup::OnVibrationStatusChanged>("m_VibrationToggle",
                                                             &SettingsPopup::m_VibrationToggle),
         D::Button<&SettingsPopup::OnCloseButton>("m_CloseButton", &SettingsPopup::m_CloseButton),
         D::SubPanel<SoundSettingsUI>("m_SoundSettings", &SettingsPopup::m_SoundSettings),
         // The popup may have been created before its toggle was known.
         D::Step([](SettingsPopup& _Popup, const BuiltPanel&) { _Popup.ShowSavedSetting(); })}};
    return declaration;
}

void SettingsPopup::Awake() {
    View::Awake();
    ShowSavedSetting();
}

void SettingsPopup::ShowSavedSetting() {
    const SaveManager* save = SaveManager::Instance();
    if (engine::Toggle* toggle = m_VibrationToggle.Get()) {
        // With no save manager the toggle shows off.
        toggle->SetIsOn(save != nullptr && save->IsVibrationEnabled());
    }
    if (SoundSettingsUI* sound = m_SoundSettings.Get()) {
        sound->ShowSavedSettings();
    }
}

void SettingsPopup::Start() {
    // From here on a toggle change counts as the player's, so the first ShowSavedSetting has to
    // come earlier.
    m_Initialized = true;
}

void SettingsPopup::OnVibrationStatusChanged(bool _Value) {
    if (!m_Initialized) {
        return;
    }
    // Without a HapticsSwitch instance the change goes no further than the toggle itself.
    if (HapticsSwitch* vibrations = HapticsSwitch::Instance()) {
        vibrations->EnableVibrations(_Value);
    }
}

void SettingsPopup::OnCloseButton() {
    Hide();
}

} // namespace game
