#pragma once

#include "engine/math/Curve.h"
#include "game/grid/GridGPObjectData.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// The heal bonus: while it sits on the grid it heals the raft by a share of its total life at a fixed
/// interval, as long as the raft is hurt. Content of "Grid/ObjectBonuses" ("m_Kind": "HealRaft").
class GridGPObjectHealRaftData : public GridGPObjectData {
public:
    /// Sprite shown on the object.
    std::string m_Icon;
    /// Seconds of game time between two heals (above 0).
    float m_TickDuration = 1.f;
    /// Share of the raft's total life healed per tick at merge level 0 (0.05 heals 5 %); each merge level
    /// doubles it.
    float m_TickValue = 0.05f;

    // Values of the kind's template: the blocks' colour, and the pulse that comes before every heal
    // (seconds of game time, the scale at its peak, progress to weight).
    glm::vec4 m_BlockColor{1.f};
    float m_PulseDuration = 0.3f;
    float m_PulseFactor = 1.2f;
    engine::Curve m_PulseCurve = engine::Curve::Bell();

    static GridGPObjectHealRaftData Read(const engine::JsonReader& _Reader);
};

} // namespace game
