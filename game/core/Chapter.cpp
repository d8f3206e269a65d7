/*
 * Starts and leaves a chapter's fight and drives the engine's time scale. The play button raises
 * onGameLoaded and then moves the phase to GAME, while the end buttons reload the scene. Pause
 * reasons and the chosen speed share the one time scale, so a pause leaves m_GameSpeed untouched
 * for ResumeGame to restore.
 */
#include "game/core/Chapter.h"

#include "engine/core/EngineContext.h"
#include "game/core/FSMManager.h"
#include "game/core/SceneNames.h"

#include <algorithm>

namespace game {

namespace {

/// The range of game speeds the speed control may set.
constexpr float c_SlowestSpeed = 0.25f;
constexpr float c_FastestSpeed = 4.f;

} // namespace

void Chapter::ResetSpeed() {
    m_GameSpeed = 1.f;
    engine::CurrentContext().time.SetTimeScale(1.f);
}

void Chapter::OnPlayButton() {
    // One fight per chapter: a second press (or a press during the fade into the fight) would build a
    // second grid over the first.
    if (m_FightStarted) {
        return;
    }
    // Set before the event, so a listener that presses play again returns at once.
    m_FightStarted = true;
    onGameLoaded.Raise();
    if (FSMManager* fsm = FSMManager::Instance()) {
        fsm->ChangePhase(GamePhase::GAME);
    }
}

void Chapter::OnEndContinueButton() {
    ReloadScene();
}

void Chapter::OnChestCollectButton() {
    ReloadScene();
}

void Chapter::ReloadScene() {
    engine::LoadScene(c_GameSceneName);
}

void Chapter::PauseGame(PauseReason _Reason) {
    if (!m_PauseReasons) {
        m_PauseReasons.emplace();
    }
    if (m_PauseReasons->empty()) {
        engine::CurrentContext().time.SetTimeScale(0.f);
    }
    // A reason is held once however often it is requested, so one ResumeGame releases it.
    if (std::find(m_PauseReasons->begin(), m_PauseReasons->end(), _Reason) != m_PauseReasons->end()) {
        return;
    }
    m_PauseReasons->push_back(_Reason);
}

void Chapter::ResumeGame(PauseReason _Reason) {
    if (!m_PauseReasons) {
        m_PauseReasons.emplace();
    }
    std::erase(*m_PauseReasons, _Reason);
    // With TUTO and PLAYER both held, releasing TUTO leaves PLAYER, and time stays stopped.
    if (m_PauseReasons->empty()) {
        engine::CurrentContext().time.SetTimeScale(m_GameSpeed);
    }
}

void Chapter::SetGameSpeed(float _Speed) {
    // A request of 0 becomes 0.25, so only a pause reason can stop time here.
    m_GameSpeed = std::clamp(_Speed, c_SlowestSpeed, c_FastestSpeed);
    if (!m_PauseReasons || m_PauseReasons->empty()) {
        engine::CurrentContext().time.SetTimeScale(m_GameSpeed);
    }
}

bool Chapter::IsPausedFor(PauseReason _Reason) const {
    return m_PauseReasons &&
           std::find(m_PauseReasons->begin(), m_PauseReasons->end(), _Reason) != m_PauseReasons->end();
}

} // namespace game
