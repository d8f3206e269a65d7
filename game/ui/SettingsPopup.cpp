#include "game/ui/SettingsPopup.h"

#include "engine/ui/Toggle.h"
#include "game/progression/SaveManager.h"
#include "game/world/VibrationManager.h"

namespace game {

void SettingsPopup::SetParts(engine::Toggle* _VibrationToggle) {
    m_VibrationToggle = engine::Ref<engine::Toggle>(_VibrationToggle);
    if (_VibrationToggle != nullptr) {
        _VibrationToggle->onValueChanged.Join(
            engine::Callback<bool>::Bind<&SettingsPopup::OnVibrationStatusChanged>(this));
    }
    ShowSavedSetting();
}

void SettingsPopup::Awake() {
    View::Awake();
    ShowSavedSetting();
}

void SettingsPopup::ShowSavedSetting() {
    const SaveManager* save = SaveManager::Instance();
    if (engine::Toggle* toggle = m_VibrationToggle.Get()) {
        toggle->SetIsOn(save != nullptr && save->IsVibrationEnabled());
    }
}

void SettingsPopup::Start() {
    m_Initialized = true;
}

void SettingsPopup::OnVibrationStatusChanged(bool _Value) {
    if (!m_Initialized) {
        return;
    }
    if (VibrationManager* vibrations = VibrationManager::Instance()) {
        vibrations->EnableVibrations(_Value);
    }
}

void SettingsPopup::OnCloseButton() {
    Hide();
}

} // namespace game
