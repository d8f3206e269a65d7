#pragma once

#include "engine/services/HapticsOutput.h"

namespace engine {

const char* HapticPresetName(HapticPreset _Preset);

/// Stand-in for the platform's haptics library: every pulse is logged, and played on the platform's
/// output when one is set (the window plays it as gamepad rumble when a pad is present).
class Haptics {
public:
    void Play(HapticPreset _Preset);
    /// The platform's output, not owned; nullptr for none.
    void SetOutput(HapticsOutput* _Output) { m_Output = _Output; }
    /// How many pulses have been played since the context started.
    int GetPlayedCount() const { return m_PlayedCount; }

private:
    HapticsOutput* m_Output = nullptr;
    int m_PlayedCount = 0;
};

} // namespace engine
