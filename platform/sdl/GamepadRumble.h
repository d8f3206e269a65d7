#pragma once

#include "engine/services/HapticsOutput.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <memory>

namespace platform {

/// The strength of a rumble on the pad's low and high frequency motors (0..65535) and its length.
struct RumblePulse {
    std::uint16_t lowFrequency;
    std::uint16_t highFrequency;
    std::uint32_t milliseconds;
};

/// The pulse each haptic preset plays as.
RumblePulse RumbleFor(engine::HapticPreset _Preset);

/// Plays the game's haptic presets as rumble on the first game controller plugged in, if any. It follows
/// controllers being plugged in and out through HandleEvent. Needs SDL's game controller part initialised.
class GamepadRumble : public engine::HapticsOutput {
public:
    GamepadRumble();

    /// Opens a controller that was plugged in, or lets go of the one that was pulled out.
    void HandleEvent(const SDL_Event& _Event);
    bool HasController() const { return m_Controller != nullptr; }
    /// Rumbles the controller with the preset's pulse; does nothing without one.
    void Play(engine::HapticPreset _Preset) override;

private:
    struct ControllerCloser {
        void operator()(SDL_GameController* _Controller) const { SDL_GameControllerClose(_Controller); }
    };

    void OpenFirstController();

    std::unique_ptr<SDL_GameController, ControllerCloser> m_Controller;
};

} // namespace platform
