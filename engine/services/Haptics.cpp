/*
 * Counts and logs each requested vibration, then hands it to the output if one is set.
 */
#include "engine/services/Haptics.h"

#include "engine/log/Log.h"

namespace engine {

const char* HapticPresetName(HapticPreset _Preset) {
    switch (_Preset) {
    case HapticPreset::LightImpact:
        return "light impact";
    case HapticPreset::MediumImpact:
        return "medium impact";
    case HapticPreset::HeavyImpact:
        return "heavy impact";
    }
    // Reached only by a value that matches none of the enumerators.
    return "unknown";
}

void Haptics::Play(HapticPreset _Preset) {
    ++m_PlayedCount;
    LogInfo(std::string("Haptic: ") + HapticPresetName(_Preset));
    if (m_Output) {
        m_Output(_Preset);
    }
}

} // namespace engine
