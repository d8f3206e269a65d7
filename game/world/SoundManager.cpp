/*
 * Turns sound requests into plays on the engine's sound output and keeps the music in step with
 * the settings and the phase. The event handlers only raise requests; LateUpdate serves the shared
 * pending set afterwards. Awake subscribes to the events, then Start takes the settings from the
 * save store, and changes to the music go through ApplyMusic.
 */
#include "game/world/SoundManager.h"

#include "engine/ui/Button.h"
#include "game/core/Chapter.h"
#include "game/core/FSMManager.h"
#include "game/core/SoundRequests.h"
#include "game/progression/SaveManager.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

using GameEvent = engine::Callback<>;

FSMManager::OnGamePhaseChangedCallback PhaseHandler(SoundManager* _Manager) {
    return FSMManager::OnGamePhaseChangedCallback::Bind<&SoundManager::OnGamePhaseChanged>(_Manager);
}

} // namespace

void SoundManager::EnableSoundEffects(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetSoundEffectsEnabled(_Enable);
    }
    // Set even without a save store, so the switch still works for the life of this manager.
    m_EffectsOn = _Enable;
}

void SoundManager::EnableMusic(bool _Enable) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetMusicEnabled(_Enable);
    }
    m_MusicOn = _Enable;
    ApplyMusic();
}

void SoundManager::SetSoundEffectsVolume(float _Volume) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetSoundEffectsVolume(_Volume);
        // Read back instead of taking _Volume, so this matches what the store holds; without a
        // store the volume does not change.
        m_EffectsVolume = save->GetSoundEffectsVolume();
    }
}

void SoundManager::SetMusicVolume(float _Volume) {
    if (SaveManager* save = SaveManager::Instance()) {
        save->SetMusicVolume(_Volume);
        m_MusicVolume = save->GetMusicVolume();
    }
    ApplyMusic();
}

void SoundManager::Awake() {
    // Minus infinity lets a sound's first request pass any finite interval. With 0 here, a request
    // at 0.2 s would have to wait out an interval of 0.5 s.
    m_LastPlayed.fill(-std::numeric_limits<double>::infinity());
    Subscribe(FSMManager::onGamePhaseChanged(), PhaseHandler(this));
    Subscribe(engine::Button::onAnyClick(), GameEvent::Bind<&SoundManager::OnButtonClicked>(this));
    if (Chapter* game = Chapter::NeededBy<SoundManager>()) {
        Subscribe(*game, game->onWaveStarted, GameEvent::Bind<&SoundManager::OnWaveStarted>(this));
        Subscribe(*game, game->onWaveFinished, GameEvent::Bind<&SoundManager::OnWaveFinished>(this));
    }
}

void SoundManager::Start() {
    if (const SaveManager* save = SaveManager::Instance()) {
        m_EffectsOn = save->IsSoundEffectsEnabled();
        m_MusicOn = save->IsMusicEnabled();
        m_EffectsVolume = save->GetSoundEffectsVolume();
        m_MusicVolume = save->GetMusicVolume();
    }
    // What was asked before this scene's first frame belongs to the scene that went away.
    PendingSoundRequests().Clear();
    ApplyMusic();
}

void SoundManager::LateUpdate() {
    const engine::Time& time = engine::CurrentContext().time;
    // Done before serving and on every frame, so the pause state follows the time scale even when
    // no sound is asked for.
    engine::CurrentContext().sounds.SetGamePaused(time.GetTimeScale() <= 0.f);
    ServeRequests();
}

void SoundManager::ServeRequests() {
    engine::EngineContext& context = engine::CurrentContext();
    SoundRequests& pending = PendingSoundRequests();
    // Requests made while effects are off are dropped, so they do not all sound when effects are
    // switched on again.
    if (!m_EffectsOn) {
        pending.Clear();
        return;
    }
    // Most frames ask for no sound at all.
    if (std::none_of(pending.requested.begin(), pending.requested.end(),
                     [](bool _Asked) { return _Asked; })) {
        return;
    }
    const double now = context.time.GetUnscaledTime();
    // The fight's sounds keep up with a faster game; a paused game holds them until it resumes.
    const float gameSpeed = std::max(1.f, context.time.GetTimeScale());
    int started = 0;
    // Lower ids go first. With a limit of 4 and six sounds ready, the four lowest start now and
    // the other two stay pending for the next frame; sounds skipped for their interval do not
    // count towards the limit.
    for (int index = 0; index < c_SoundCount && started < m_MaxSoundsPerFrame; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // A request within its sound's interval stays pending and plays once the interval has passed.
        if (!pending.requested[slot] || now - m_LastPlayed[slot] < m_MinIntervals[slot]) {
            continue;
        }
        pending.requested[slot] = false;
        m_LastPlayed[slot] = now;
        ++started;
        const engine::SoundClock clock = SoundClockOf(static_cast<SoundId>(index));
        context.sounds.Play(
            {index, clock, m_EffectsVolume, clock == engine::SoundClock::Game ? gameSpeed : 1.f});
    }
}

void SoundManager::ApplyMusic() const {
    engine::CurrentContext().sounds.SetMusic(m_MusicOn && !m_ChapterOver, m_MusicVolume);
}

void SoundManager::OnGamePhaseChanged(GamePhase /*_OldPhase*/, GamePhase _NewPhase) {
    if (_NewPhase != GamePhase::SUCCESS && _NewPhase != GamePhase::FAILURE) {
        return;
    }
    RequestSound(_NewPhase == GamePhase::SUCCESS ? SoundId::Victory : SoundId::Defeat);
    // Nothing sets this back to false, so switching the music on or changing its volume after the
    // end does not restart it.
    m_ChapterOver = true;
    ApplyMusic();
}

void SoundManager::OnWaveStarted() {
    RequestSound(SoundId::WaveStart);
}

void SoundManager::OnWaveFinished() {
    RequestSound(SoundId::WaveEnd);
}

void SoundManager::OnButtonClicked() {
    RequestSound(SoundId::Button);
}

} // namespace game
