#pragma once

#include "game/core/HapticsSwitch.h"

namespace game {

/// Plays haptic feedback for game events: one request flag per strength, a least interval per strength
/// on game time, at most one haptic a frame (the strongest that may play), and an on/off setting kept in
/// the save store (off on a fresh installation).
class VibrationManager : public HapticsSwitch {
public:
    using HapticsSwitch::HapticsSwitch;

    /// The vibration manager of the loaded scene, or nullptr.
    static VibrationManager* Instance() { return dynamic_cast<VibrationManager*>(HapticsSwitch::Instance()); }

    /// Each sets its request to whether haptics are on, so with haptics off it also clears a pending one.
    void PlayLightHaptic() { m_PlayLightHaptic = m_CanPlayHaptic; }
    void PlayMediumHaptic() { m_PlayMediumHaptic = m_CanPlayHaptic; }
    void PlayHardHaptic() { m_PlayHardHaptic = m_CanPlayHaptic; }

    bool IsVibrationEnabled() const;
    void EnableVibrations(bool _Enable) override;

    /// The least seconds between two haptics of each strength (authored on the scene).
    void SetMinFrequencies(float _Light, float _Medium, float _Hard);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float m_MinLightFrequency = 0.1f;
    float m_MinMediumFrequency = 0.1f;
    float m_MinHardFrequency = 0.1f;
    bool m_PlayLightHaptic = false;
    float m_LightHapticTime = 0.f;
    bool m_PlayMediumHaptic = false;
    float m_MediumHapticTime = 0.f;
    bool m_PlayHardHaptic = false;
    float m_HardHapticTime = 0.f;
    bool m_CanPlayHaptic = false;
};

} // namespace game
