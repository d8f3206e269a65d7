#pragma once

#include <string>

namespace game {

class CombatUnit;
class CombatUnit_Model;

/// Builds a model template as a child of the unit at the unit's own position with no rotation; nullptr
/// (with the error logged by the template registry) for an unknown template or one that is not a model.
CombatUnit_Model* BuildUnitModel(CombatUnit& _Unit, const std::string& _ModelPrefab);

} // namespace game
