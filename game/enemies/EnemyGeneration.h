#pragma once

#include "engine/math/Curve.h"
#include "game/enemies/EnemyGenSpot.h"
#include "game/enemies/EnemyLayoutData.h"

#include <vector>

namespace game::GameSystem {

/// The spawn spots of one wave: the layout expanded to one spot per enemy, shuffled, then each spot i of
/// n placed at the curve's value at i / n times the wave depth, plus a noise drawn in ±_DistanceNoise,
/// clamped to 0..125. The random draws come in that order: the shuffle's, then one noise per spot.
std::vector<EnemyGenSpot> GenerateEnemyGenSpots(const EnemyLayoutData& _Layout,
                                                const engine::Curve& _GenCurve, float _DistanceNoise);

} // namespace game::GameSystem
