/*
 * Plays at most one pending haptic per LateUpdate, trying hard, then medium, then light. The
 * on/off setting is copied from the save store in Start and is applied when a request is made, not
 * when it is served.
 */
#include "game/world/VibrationManager.h"

#include "game/progression/SaveManager.h"

namespace game {

namespace {

/// Plays the haptic if its request is pending and its interval has passed; true when it played.
bool TryPlay(bool& _Requested, float& _LastTime, float _MinInterval, engine::HapticPreset _Preset) {
    const float now = static_cast<float>(engine::CurrentContext().time.GetTime());
    // A request that comes too early keeps its flag. The last times start at 0, so with an
    // interval of 0.1 a request at 0.05 waits until game time is past 0.1.
    if (!_Requested || !(now - _LastTime > _MinInterval)) {
        return false;
    }
    _Requested = false;
    _LastTime = now;
    engine::CurrentContext().haptics.Play(_Preset);
    return true;
}

} // namespace

bool VibrationManager::IsVibrationEnabled() const {
    const SaveManager* save = SaveManager::Instance();
    // Without a save store vibration counts as off.
    return save != nullptr && save->IsVibrationEnabled();
}

void VibrationManager::EnableVibrations(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetVibrationEnabled(_Enable);
    }
    m_CanPlayHaptic = _Enable;
}

void VibrationManager::SetMinFrequencies(float _Light, float _Medium, float _Hard) {
    m_MinLightFrequency = _Light;
    m_MinMediumFrequency = _Medium;
    m_MinHardFrequency = _Hard;
}

void VibrationManager::Start() {
    m_CanPlayHaptic = IsVibrationEnabled();
}

void VibrationManager::LateUpdate() {
    if (TryPlay(m_PlayHardHaptic, m_HardHapticTime, m_MinHardFrequency, engine::HapticPreset::HeavyImpact)) {
        // Weaker requests stay pending and are tried again next frame.
        return;
    }
    if (TryPlay(m_PlayMediumHaptic, m_MediumHapticTime, m_MinMediumFrequency,
                engine::HapticPreset::MediumImpact)) {
        return;
    }
    TryPlay(m_PlayLightHaptic, m_LightHapticTime, m_MinLightFrequency, engine::HapticPreset::LightImpact);
}

} // namespace game
