#pragma once

namespace engine {

/// The three strengths of a haptic pulse the game asks for.
enum class HapticPreset { Light, Medium, Heavy };

/// Where haptic pulses go on this platform: the window sets one on the context when a game controller
/// can rumble; headless runs leave none, and the pulses are only logged.
class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    /// Plays one pulse of the preset's strength and length; returns at once.
    virtual void Play(HapticPreset _Preset) = 0;
};

} // namespace engine
