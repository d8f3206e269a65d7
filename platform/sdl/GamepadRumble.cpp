/*
 * Holds at most one open controller and sends haptic presets to it as rumble. The constructor and
 * the plug events share one scan for a controller to open.
 */
#include "platform/sdl/GamepadRumble.h"

#include <SDL_joystick.h>

namespace platform {

RumblePulse RumbleFor(engine::HapticPreset _Preset) {
    switch (_Preset) {
    case engine::HapticPreset::Light:
        return {0x2000, 0x5000, 40};
    case engine::HapticPreset::Medium:
        return {0x6000, 0x9000, 80};
    case engine::HapticPreset::Heavy:
        return {0xC000, 0xFFFF, 160};
    }
    // A value outside the presets above gives a pulse without strength or length.
    return {0, 0, 0};
}

GamepadRumble::GamepadRumble() {
    OpenFirstController();
}

void GamepadRumble::HandleEvent(const SDL_Event& _Event) {
    if (_Event.type == SDL_CONTROLLERDEVICEADDED && !m_Controller) {
        OpenFirstController();
    } else if (_Event.type == SDL_CONTROLLERDEVICEREMOVED && m_Controller) {
        SDL_Joystick* joystick = SDL_GameControllerGetJoystick(m_Controller.get());
        // A removal event carries an instance id, not a device index, so it is compared with the
        // open joystick's id; pulling out another pad changes nothing.
        if (joystick != nullptr && SDL_JoystickInstanceID(joystick) == _Event.cdevice.which) {
            m_Controller.reset();
            // Another pad may still be plugged in and takes over.
            OpenFirstController();
        }
    }
}

void GamepadRumble::Play(engine::HapticPreset _Preset) {
    if (!m_Controller) {
        return;
    }
    const RumblePulse pulse = RumbleFor(_Preset);
    SDL_GameControllerRumble(m_Controller.get(), pulse.lowFrequency, pulse.highFrequency, pulse.milliseconds);
}

void GamepadRumble::OpenFirstController() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_IsGameController(index) == SDL_TRUE) {
            m_Controller.reset(SDL_GameControllerOpen(index));
            // A device that fails to open leaves the handle empty, and the scan goes on.
            if (m_Controller) {
                return;
            }
        }
    }
}

} // namespace platform
