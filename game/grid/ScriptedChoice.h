#pragma once

#include "game/grid/ChoiceType.h"

#include <vector>

namespace game {

class AllyUnitData;
class GridGPEntityData;

/// One prepared offer of a scripted board: an ally unit kind (ALLY_UNIT) or an entity kind (BONUS,
/// NEW_SLOT).
struct ScriptedChoice {
    ChoiceType m_ChoiceType = ChoiceType::ALLY_UNIT;
    AllyUnitData* m_UnitData = nullptr;
    const GridGPEntityData* m_EntityData = nullptr;
};

/// A prepared board's offers, in board order.
using ScriptedBoard = std::vector<ScriptedChoice>;

} // namespace game
