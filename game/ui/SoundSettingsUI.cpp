/*
 * Connects four sound controls with the saved settings, with a separate path for each direction.
 * ShowSavedSettings reads from SaveManager into the controls, as a step of the panel's build and
 * on each enable. The handlers send a changed control's value to SoundSwitches. No setting is
 * cached here, so what the controls show is only as fresh as the last read.
 */
#include "game/ui/SoundSettingsUI.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/core/SoundSwitches.h"
#include "game/progression/SaveManager.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<SoundSettingsUI>& SoundSettingsUI::Declaration() {
    using D = PanelDeclaration<SoundSettingsUI>;
    static const D declaration{
        "SoundSettingsUI",
        PanelRole::Part,
        {D::Toggle<&SoundSettingsUI::OnSoundEffectsToggle>("m_SoundEffectsToggle",
                                                           &SoundSettingsUI::m_SoundEffectsToggle),
         D::Slider<&SoundSettingsUI::OnSoundEffectsVolume>("m_SoundEffectsSlider",
                                                           &SoundSettingsUI::m_SoundEffectsSlider),
         D::Toggle<&SoundSettingsUI::OnMusicToggle>("m_MusicToggle", &SoundSettingsUI::m_MusicToggle),
         D::Slider<&SoundSettingsUI::OnMusicVolume>("m_MusicSlider", &SoundSettingsUI::m_MusicSlider),
         // The rows were added before their controls were known.
         D::Step([](SoundSettingsUI& _Rows, const BuiltPanel&) { _Rows.ShowSavedSettings(); })}};
    return declaration;
}

void SoundSettingsUI::OnEnable() {
    ShowSavedSettings();
}

void SoundSettingsUI::ShowSavedSettings() {
    const SaveManager* save = SaveManager::Instance();
    // With no save manager the controls keep what they showed before.
    if (save == nullptr) {
        return;
    }
    if (engine::Toggle* toggle = m_SoundEffectsToggle.Get()) {
        // The false keeps the change from being raised; otherwise showing the settings would run
        // the handlers and send the values just read on to SoundSwitches.
        toggle->SetIsOn(save->IsSoundEffectsEnabled(), false);
    }
    if (engine::Toggle* toggle = m_MusicToggle.Get()) {
        toggle->SetIsOn(save->IsMusicEnabled(), false);
    }
    // Volumes pass unscaled both here and in the handlers, so the slider's range has to match that
    // of the saved volume.
    if (engine::Slider* slider = m_SoundEffectsSlider.Get()) {
        slider->SetValue(save->GetSoundEffectsVolume(), false);
    }
    if (engine::Slider* slider = m_MusicSlider.Get()) {
        slider->SetValue(save->GetMusicVolume(), false);
    }
}

// With no SoundSwitches the change is dropped, though the control stays where the player put it
// until the settings are next shown.
void SoundSettingsUI::OnSoundEffectsToggle(bool _IsOn) {
    if (SoundSwitches* sounds = SoundSwitches::Instance()) {
        sounds->EnableSoundEffects(_IsOn);
    }
}

void SoundSettingsUI::OnMusicToggle(bool _IsOn) {
    if (SoundSwitches* sounds = SoundSwitches::Instance()) {
        sounds->EnableMusic(_IsOn);
    }
}

void SoundSettingsUI::OnSoundEffectsVolume(float _Volume) {
    if (SoundSwitches* sounds = SoundSwitches::Instance()) {
        sounds->SetSoundEffectsVolume(_Volume);
    }
}

void SoundSettingsUI::OnMusicVolume(float _Volume) {
    if (SoundSwitches* sounds = SoundSwitches::Instance()) {
        sounds->SetMusicVolume(_Volume);
    }
}

} // namespace game
