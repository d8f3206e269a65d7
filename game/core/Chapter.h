#pragma once

#include "engine/events/Event.h"
#include "game/core/SingletonMB.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

/// The chapter being fought, as every subsystem sees it: the chapter-wide events (the game loaded,
/// started and finished, each wave's start and end) that managers and screens join without knowing who
/// raises them, the pause by reason and the game speed, and the buttons that start and leave it. The
/// scene's game manager is the one chapter; what a chapter does when it ends (rewards, end screen,
/// chest) lives above every subsystem, in the game manager, which raises these events.
class Chapter : public SingletonMB<Chapter> {
public:
    using OnGameStateChanged = engine::Event<>;
    using OnWaveStateChanged = engine::Event<>;

    /// Why the game is paused; the game runs only when no reason holds it.
    enum class PauseReason : std::int32_t {
        TUTO = 0,
        CARD_CHOICE = 1,
        /// The player's pause button (an addition to the fight's controls).
        PLAYER = 2,
    };

    using SingletonMB::SingletonMB;

    OnGameStateChanged onInitStarted;
    OnGameStateChanged onInitDone;
    OnGameStateChanged onGameLoaded;
    OnGameStateChanged onGameStarted;
    OnGameStateChanged onGameFinished;
    OnWaveStateChanged onWaveStarted;
    OnWaveStateChanged onWaveTransition;
    OnWaveStateChanged onWaveFinished;

    /// Starts the fight: the play button, or the first frame of a new player. Only the first call of a
    /// chapter does anything.
    void OnPlayButton();
    bool IsFightStarted() const { return m_FightStarted; }
    void PauseGame(PauseReason _Reason);
    void ResumeGame(PauseReason _Reason);
    /// The time scale the game runs at while no reason pauses it (1, or 2 for the fast speed); taken at
    /// once when nothing pauses the game, else when the last reason goes.
    void SetGameSpeed(float _Speed);
    float GetGameSpeed() const { return m_GameSpeed; }
    bool IsPausedFor(PauseReason _Reason) const;
    /// Plays the chest opening with the shards the end of the chapter granted and stored.
    virtual void OnOpenChestButton() = 0;
    /// Both reload the scene, which starts the next chapter from the saved state.
    void OnEndContinueButton();
    void OnChestCollectButton();

    int GetChapterIndex() const { return m_ChapterIndex; }

protected:
    /// Runs the game at the normal speed; the chapter's first step.
    void ResetSpeed();

    int m_ChapterIndex = 0;

private:
    void ReloadScene();

    bool m_FightStarted = false;
    float m_GameSpeed = 1.f;
    std::optional<std::vector<PauseReason>> m_PauseReasons;
};

} // namespace game
