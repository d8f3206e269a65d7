#pragma once

#include "engine/events/Event.h"
#include "game/core/SingletonMB.h"

namespace game {

/// The enemy waves of a chapter. This first form only knows how many waves the chapter has (an authored
/// value of the scene) and owns the event that reports a wave's last death; levels, layouts, spawning
/// and kills come with the enemy wave work.
class EnemyUnitManager : public SingletonMB<EnemyUnitManager> {
public:
    using OnAllEnemyDead = engine::Event<int>;

    using SingletonMB::SingletonMB;

    /// Raised with the index, from 0, of the wave whose enemies are all dead.
    OnAllEnemyDead onAllEnemyDead;

    int GetWaveCount() const { return m_WaveCount; }
    void SetWaveCount(int _WaveCount) { m_WaveCount = _WaveCount; }

private:
    int m_WaveCount = 1;
};

} // namespace game
