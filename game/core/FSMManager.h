#pragma once

#include "engine/events/Event.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"

namespace game {

/// Holds the current phase of the chapter and announces every change of it. Only the game manager
/// changes the phase.
class FSMManager : public SingletonMB<FSMManager> {
public:
    using OnGamePhaseChanged = engine::Event<GamePhase, GamePhase>;
    using OnGamePhaseChangedCallback = OnGamePhaseChanged::CallbackType;

    using SingletonMB::SingletonMB;

    /// Class-wide: listeners join it without needing the instance, and it outlives scene reloads.
    static OnGamePhaseChanged& onGamePhaseChanged();

    GamePhase GetCurrentPhase() const { return m_CurrentPhase; }
    /// Sets the phase without announcing it.
    void SetCurrentPhase(GamePhase _Phase) { m_CurrentPhase = _Phase; }

    /// Announces (old, new) and then stores the new phase, so listeners still read the old phase. A
    /// change to the phase already current is announced like any other.
    void ChangePhase(GamePhase _GamePhase);

private:
    GamePhase m_CurrentPhase = GamePhase::PREPARATION;
};

} // namespace game
