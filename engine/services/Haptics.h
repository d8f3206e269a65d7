#pragma once

#include <functional>

namespace engine {

/// The three short vibrations the platform can play.
enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact };

const char* HapticPresetName(HapticPreset _Preset);

/// Stand-in for the platform's haptics library: every vibration is logged, and played on whatever output
/// the platform has set (the window plays it as gamepad rumble when a pad is present).
class Haptics {
public:
    using Output = std::function<void(HapticPreset)>;

    void Play(HapticPreset _Preset);
    void SetOutput(Output _Output) { m_Output = std::move(_Output); }
    /// How many vibrations have been played since the context started.
    int GetPlayedCount() const { return m_PlayedCount; }

private:
    Output m_Output;
    int m_PlayedCount = 0;
};

} // namespace engine
