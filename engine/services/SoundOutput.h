#pragma once

namespace engine {

/// Which clock a sound effect follows: the game's (it stands still while the game is paused and runs
/// faster at a higher game speed) or the interface's (it plays on during pauses, at its own pace).
enum class SoundClock { Game, Interface };

/// One effect to play: its index in the sound bank the platform was given, its clock, its level (0..1)
/// and how many times as fast to play it.
struct SoundPlay {
    int sound = 0;
    SoundClock clock = SoundClock::Interface;
    float volume = 1.f;
    float speed = 1.f;
};

/// Where sounds go on this platform: the window sets one on the context when an audio device opened;
/// headless runs and tests leave none, and stay silent.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// Starts an effect at once; returns at once.
    virtual void Play(const SoundPlay& _Play) = 0;
    /// Holds (or lets go on) every effect that follows the game's clock.
    virtual void SetGamePaused(bool _Paused) = 0;
    /// Plays the music loop at _Volume (0..1), or fades it out.
    virtual void SetMusic(bool _Playing, float _Volume) = 0;
};

} // namespace engine
