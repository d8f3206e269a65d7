#pragma once

#include "engine/events/Event.h"
#include "game/core/GamePhase.h"
#include "game/core/SingletonMB.h"
#include "game/progression/ChestShardableReward.h"
#include "game/world/EnviroData.h"

#include <optional>
#include <vector>

namespace game {

class PanelUI_Combat;

/// Runs one chapter: sets it up when the scene "Game" is created, starts it on the first frame, raises
/// the game and wave events that drive the other managers, pauses and resumes the game by reason,
/// computes the rewards when the chapter ends, and reloads the scene for the next one.
class GameManager : public SingletonMB<GameManager> {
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
    void OnOpenChestButton();
    /// Both reload the scene, which starts the next chapter from the saved state.
    void OnEndContinueButton();
    void OnChestCollectButton();

    int GetChapterIndex() const { return m_ChapterIndex; }
    int GetWonWaveCount() const { return m_WonWaveCount; }
    int GetWonShardStackCount() const { return m_WonShardStackCount; }
    /// The soft currency won by the chapter that ended (0 before the end).
    int GetSoftReward() const { return m_SoftReward; }
    /// The shards the chapter's chest holds, one reward per kind (empty before the end).
    const std::vector<ChestShardableReward>& GetChestRewards() const { return m_ChestRewards; }

    // Handlers of other managers' events.
    void OnRaftDead();
    void OnAllEnemyDead(int _WaveIndex);
    void OnGamePhaseChanged(GamePhase _oldPhase, GamePhase _newPhase);

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadEnviro();
    void EndChapter(bool _Won);
    /// Grants the won shards and flushes what the end of the chapter wrote.
    void StoreChapterEnd();
    void ReloadScene();

    int m_LastChapterIndex = 0;
    int m_ChapterIndex = 0;
    int m_WonWaveCount = 0;
    int m_WonShardStackCount = 0;
    int m_SoftReward = 0;
    bool m_FightStarted = false;
    std::vector<ChestShardableReward> m_ChestRewards;
    engine::Ref<PanelUI_Combat> m_Panel;
    std::vector<EnviroData> m_Enviros;
    float m_GameSpeed = 1.f;
    std::optional<std::vector<PauseReason>> m_PauseReasons;
};

} // namespace game
