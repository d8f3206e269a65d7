/*
 * Switches the game phase and announces it through an event held by the engine context, not by the
 * manager.
 */
#include "game/core/FSMManager.h"

namespace game {

namespace {
struct PhaseEvents {
    FSMManager::OnGamePhaseChanged changed;
};
} // namespace

FSMManager::OnGamePhaseChanged& FSMManager::onGamePhaseChanged() {
    return engine::CurrentContext().ClassWide<PhaseEvents>().changed;
}

void FSMManager::ChangePhase(GamePhase _GamePhase) {
    OnGamePhaseChanged& changed = onGamePhaseChanged();
    if (!changed.IsEmpty()) {
        // Raised before m_CurrentPhase is updated; listeners receive the old phase, then the new.
        changed.Raise(m_CurrentPhase, _GamePhase);
    }
    m_CurrentPhase = _GamePhase;
}

} // namespace game
