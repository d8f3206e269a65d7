#pragma once

namespace game {

struct EnemyUnitData;

/// Where one enemy of a wave spawns: its kind, and how far behind the front of the wave (0 to 125).
struct EnemyGenSpot {
    const EnemyUnitData* m_EnemyData = nullptr;
    float m_Distance = 0.f;
};

} // namespace game
