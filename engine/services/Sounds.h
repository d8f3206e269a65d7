#pragma once

#include "engine/services/SoundOutput.h"

#include <vector>

namespace engine {

/// The game's way to the platform's speakers, beside the haptics: it hands effects and the music's
/// state to the platform's output when one is set, and remembers what it was asked, so tests and
/// headless runs can see what would have sounded.
class Sounds {
public:
    void Play(const SoundPlay& _Play);
    void SetGamePaused(bool _Paused);
    void SetMusic(bool _Playing, float _Volume);

    /// The platform's output, not owned; nullptr for none. A new output is told the current state.
    void SetOutput(SoundOutput* _Output);

    /// How many effects have been played since the context started, in all and of one sound.
    int GetPlayedCount() const { return m_PlayedCount; }
    int GetPlayedCount(int _Sound) const;
    bool IsGamePaused() const { return m_GamePaused; }
    bool IsMusicPlaying() const { return m_MusicPlaying; }
    float GetMusicVolume() const { return m_MusicVolume; }

private:
    SoundOutput* m_Output = nullptr;
    std::vector<int> m_PlayedBySound;
    int m_PlayedCount = 0;
    bool m_GamePaused = false;
    bool m_MusicPlaying = false;
    float m_MusicVolume = 0.f;
};

} // namespace engine
