#include "engine/services/Haptics.h"

#include "engine/log/Log.h"

namespace engine {

const char* HapticPresetName(HapticPreset _Preset) {
    switch (_Preset) {
    case HapticPreset::Light:
        return "light impact";
    case HapticPreset::Medium:
        return "medium impact";
    case HapticPreset::Heavy:
        return "heavy impact";
    }
    return "unknown";
}

void Haptics::Play(HapticPreset _Preset) {
    ++m_PlayedCount;
    LogInfo(std::string("Haptic: ") + HapticPresetName(_Preset));
    if (m_Output != nullptr) {
        m_Output->Play(_Preset);
    }
}

} // namespace engine
