/*
 * Expands a wave's layout into individual enemies and gives each a distance along the wave's
 * depth.
 */
#include "game/enemies/EnemyGeneration.h"

#include "game/core/Constants.h"
#include "game/core/ExtensionMethodsList.h"

#include <algorithm>

namespace game::GameSystem {

std::vector<EnemyGenSpot> GenerateEnemyGenSpots(const EnemyLayoutData& _Layout,
                                                const engine::Curve& _GenCurve, float _DistanceNoise) {
    std::vector<EnemyGenSpot> spots;
    for (const EnemyLayoutData::EnemySpot& entry : _Layout.m_EnemySpots) {
        for (int count = 0; count < entry.m_Count; ++count) {
            spots.push_back({entry.m_EnemyData, 0.f});
        }
    }
    // Without the shuffle, enemies of one kind would take neighbouring places along the curve, in
    // the order of the layout.
    ExtensionMethodsList::Shuffle(&spots);
    engine::Random& random = engine::CurrentContext().random;
    const float spotCount = static_cast<float>(spots.size());
    for (size_t index = 0; index < spots.size(); ++index) {
        // Runs from 0 up to but not including 1: four spots give 0, 0.25, 0.5 and 0.75. An empty
        // layout skips the loop, so nothing is divided by zero.
        const float t = static_cast<float>(index) / spotCount;
        const float noise = random.Range(-_DistanceNoise, _DistanceNoise);
        const float distance = _GenCurve.Evaluate(t) * Constants::c_WaveDistance + noise;
        spots[index].m_Distance = distance < 0.f ? 0.f : std::min(distance, Constants::c_WaveDistance);
    }
    return spots;
}

} // namespace game::GameSystem
