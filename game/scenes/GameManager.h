#pragma once

#include "game/core/Chapter.h"
#include "game/core/GamePhase.h"
#include "game/progression/ChestShardableReward.h"
#include "game/world/EnviroData.h"

#include <vector>

namespace game {

class PanelUI_Combat;

/// Runs one chapter: sets it up when the scene "Game" is created, starts it on the first frame, raises
/// the chapter's game and wave events that drive the other managers, computes the rewards when the
/// chapter ends, and reloads the scene for the next one. It sits above every subsystem: the ones below
/// hear it and press its buttons through Chapter.
class GameManager : public Chapter {
public:
    using Chapter::Chapter;

    /// The chapter manager of the loaded scene, or nullptr.
    static GameManager* Instance() { return dynamic_cast<GameManager*>(Chapter::Instance()); }

    /// The environments the chapters go through, in any order; given when the scene is built.
    void SetEnviros(std::vector<EnviroData> _Enviros) { m_Enviros = std::move(_Enviros); }

    void OnOpenChestButton() override;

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

    int m_LastChapterIndex = 0;
    int m_WonWaveCount = 0;
    int m_WonShardStackCount = 0;
    int m_SoftReward = 0;
    std::vector<ChestShardableReward> m_ChestRewards;
    engine::Ref<PanelUI_Combat> m_Panel;
    std::vector<EnviroData> m_Enviros;
};

} // namespace game
