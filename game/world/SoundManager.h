#pragma once

#include "game/core/GamePhase.h"
#include "game/core/SoundId.h"
#include "game/core/SoundSwitches.h"

#include <array>

namespace game {

/// Plays the game's sound effects and its music beside the haptics. Any part of the game asks for an
/// effect with RequestSound at the moment it also asks for a haptic (or shows a feedback); after all
/// per-frame calls of the frame this manager plays what was asked: each sound at most once a frame and
/// not again before its least interval, at most a few sounds a frame, the earlier in the list of sounds
/// first; a request that cannot play yet waits for a later frame, as a haptic's does. The fight's sounds
/// stand still while the game is paused and play faster at a higher game speed; the music keeps its tempo.
/// Effects and music each have an on/off switch and a volume kept in the save store, on and full on a fresh
/// installation.
class SoundManager : public SoundSwitches {
public:
    using SoundSwitches::SoundSwitches;

    /// The sound manager of the loaded scene, or nullptr.
    static SoundManager* Instance() { return dynamic_cast<SoundManager*>(SoundSwitches::Instance()); }

    /// The most sounds that may start in one frame (authored on the scene).
    void SetMaxSoundsPerFrame(int _Max) { m_MaxSoundsPerFrame = _Max; }
    /// The least seconds of real time between two plays of each sound, in the order of SoundId.
    void SetMinIntervals(const std::array<float, c_SoundCount>& _Intervals) { m_MinIntervals = _Intervals; }

    bool IsSoundEffectsEnabled() const { return m_EffectsOn; }
    bool IsMusicEnabled() const { return m_MusicOn; }
    float GetSoundEffectsVolume() const { return m_EffectsVolume; }
    float GetMusicVolume() const { return m_MusicVolume; }
    void EnableSoundEffects(bool _Enable) override;
    void EnableMusic(bool _Enable) override;
    void SetSoundEffectsVolume(float _Volume) override;
    void SetMusicVolume(float _Volume) override;

    // Event handlers.
    void OnGamePhaseChanged(GamePhase _OldPhase, GamePhase _NewPhase);
    void OnWaveStarted();
    void OnWaveFinished();
    void OnButtonClicked();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    /// Tells the platform whether the music plays and how loud, from the settings and the phase.
    void ApplyMusic() const;
    /// Plays what was asked and may play now, and clears those requests.
    void ServeRequests();

    int m_MaxSoundsPerFrame = 4;
    std::array<float, c_SoundCount> m_MinIntervals{};
    /// Real time of each sound's last play; far in the past at creation.
    std::array<double, c_SoundCount> m_LastPlayed{};
    bool m_EffectsOn = true;
    bool m_MusicOn = true;
    float m_EffectsVolume = 1.f;
    float m_MusicVolume = 1.f;
    /// The chapter is over: the music has made way for the victory or defeat.
    bool m_ChapterOver = false;
};

} // namespace game
