#pragma once

#include "engine/events/Event.h"
#include "engine/math/Curve.h"
#include "game/core/SingletonMB.h"
#include "game/enemies/EnemyGenSpot.h"
#include "game/enemies/EnemyLevelData.h"

#include <vector>

namespace game {

class CombatUnit;
class CombatUnit_Enemy;

/// The enemy side of a chapter: picks an eligible level when the fight starts, lays out and spawns each
/// wave in front of the raft with stats scaled for the chapter and the wave, counts the kills, pays for
/// them, keeps the wave counter current and reports the last kill of a wave.
class EnemyUnitManager : public SingletonMB<EnemyUnitManager> {
public:
    using OnEnemyDead = engine::Event<CombatUnit&>;
    using OnAllEnemyDead = engine::Event<int>;

    using SingletonMB::SingletonMB;

    /// Raised for each enemy killed, after the kill was counted.
    OnEnemyDead onEnemyDead;
    /// Raised with the index, from 0, of the wave whose enemies are all dead.
    OnAllEnemyDead onAllEnemyDead;

    /// Authored values: how far ahead of the raft a wave begins, the half-width of the band the enemies
    /// spawn across, the curve that spreads them over the wave's depth, and the noise added to it.
    void SetGeneration(float _Distance, float _XRange, engine::Curve _Curve, float _NoiseRange);
    /// The chapters' enemy levels a chapter picks from; the content's, given when the scene is built.
    void SetEnemyLevels(std::vector<const EnemyLevelData*> _Levels) { m_EnemyLevels = std::move(_Levels); }

    /// Waves of the chapter's level; 0 before a level is picked.
    int GetWaveCount() const;
    int GetWaveIndex() const { return m_WaveIndex; }
    const EnemyLevelData* GetPickedEnemyLevel() const { return m_PickedEnemyLevel; }
    /// Makes this the chapter's level (the fight's start draws one among the eligible levels).
    void PickEnemyLevel(const EnemyLevelData* _Level) { m_PickedEnemyLevel = _Level; }
    const std::vector<EnemyGenSpot>& GetGenSpots() const { return m_GenSpots; }
    int GetEnemyKillCount() const { return m_EnemyKillCount; }
    int GetEnemyTotalCount() const { return m_EnemyTotalCount; }

    void OnGameLoaded();
    void OnWaveTransition();
    void OnWaveStarted();
    void OnEnemyDamageTaken(CombatUnit& _Unit, float _Damage);
    void OnEnemyDie(CombatUnit& _Unit);

protected:
    void Awake() override;

private:
    engine::Sequence SpawnSequence();
    CombatUnit_Enemy* SpawnUnit(const EnemyUnitData& _EnemyUnit, float _Distance);
    void RefreshWaveUI() const;

    float m_EnemyGenDistance = 40.f;
    float m_EnemyGenXRange = 6.f;
    engine::Curve m_EnemyGenCurve = engine::Curve::Linear();
    float m_EnemyGenNoiseRange = 2.f;
    int m_ChapterIndex = 0;
    int m_WaveIndex = 0;
    std::vector<const EnemyLevelData*> m_EnemyLevels;
    const EnemyLevelData* m_PickedEnemyLevel = nullptr;
    int m_EnemyKillCount = 0;
    int m_EnemyTotalCount = 0;
    std::vector<EnemyGenSpot> m_GenSpots;
};

} // namespace game
