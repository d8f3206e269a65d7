/*
 * Counts sound requests and forwards them to the output when one is set. Pause and music calls
 * that repeat the stored state stop here, so the output hears only changes. That state is kept
 * without an output too, and SetOutput passes it on to a new one.
 */
#include "engine/services/Sounds.h"

#include <cstddef>

namespace engine {

void Sounds::Play(const SoundPlay& _Play) {
    if (_Play.sound < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(_Play.sound);
    if (index >= m_PlayedBySound.size()) {
        // Grows to fit the index: playing sound 4 first makes five counters, the other four at 0.
        m_PlayedBySound.resize(index + 1, 0);
    }
    ++m_PlayedBySound[index];
    ++m_PlayedCount;
    if (m_Output != nullptr) {
        m_Output->Play(_Play);
    }
}

void Sounds::SetGamePaused(bool _Paused) {
    if (_Paused == m_GamePaused) {
        return;
    }
    m_GamePaused = _Paused;
    if (m_Output != nullptr) {
        m_Output->SetGamePaused(_Paused);
    }
}

void Sounds::SetMusic(bool _Playing, float _Volume) {
    if (_Playing == m_MusicPlaying && _Volume == m_MusicVolume) {
        return;
    }
    m_MusicPlaying = _Playing;
    m_MusicVolume = _Volume;
    if (m_Output != nullptr) {
        m_Output->SetMusic(_Playing, _Volume);
    }
}

void Sounds::SetOutput(SoundOutput* _Output) {
    m_Output = _Output;
    if (m_Output != nullptr) {
        m_Output->SetGamePaused(m_GamePaused);
        m_Output->SetMusic(m_MusicPlaying, m_MusicVolume);
    }
}

// A sound beyond the counters has not been played yet, hence 0.
int Sounds::GetPlayedCount(int _Sound) const {
    if (_Sound < 0 || static_cast<std::size_t>(_Sound) >= m_PlayedBySound.size()) {
        return 0;
    }
    return m_PlayedBySound[static_cast<std::size_t>(_Sound)];
}

} // namespace engine
