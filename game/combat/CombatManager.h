#pragma once

#include "engine/core/Ref.h"
#include "game/core/SingletonMB.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class CombatUnit;

/// The registry of every combat unit of the scene, and the spatial questions of combat. Units register
/// themselves when created and unregister when destroyed; the registry does not own them. A unit
/// belongs to team t when its "AllyTeamIndex", truncated toward zero, is t. Dead units stay registered
/// until destroyed and every search skips them.
class CombatManager : public SingletonMB<CombatManager> {
public:
    using SingletonMB::SingletonMB;
    using UnitList = std::vector<engine::Ref<CombatUnit>>;

    void RegisterUnit(CombatUnit& _Unit);
    /// Removes the first occurrence of the unit; nothing happens for a unit that is not registered.
    void UnregisterUnit(CombatUnit& _Unit);

    /// The living units of the team in registration order, invulnerable ones included.
    UnitList GetUnits(int _TeamId) const;
    /// Destroys every registered unit of the team, living or dead, and drops it from the registry.
    void ClearUnits(int _TeamId);

    /// The living, not invulnerable units of the team strictly closer than _Radius in the horizontal
    /// plane, in registration order.
    UnitList FindUnitsAround(const glm::vec3& _FromPos, int _TeamId, float _Radius) const;
    /// The living, not invulnerable unit of the team nearest in the horizontal plane (heights ignored);
    /// on equal distances the one registered first. nullptr when there is none. Valid for this frame:
    /// keep it as a Ref.
    CombatUnit* FindNearestUnit(const glm::vec3& _FromPos, int _TeamId) const;
    /// The same, never returning a unit of _ExcludedList.
    CombatUnit* FindNearestUnit(const glm::vec3& _FromPos, int _TeamId, const UnitList& _ExcludedList) const;
    /// The living, not invulnerable units of the team, nearest first by their full distance (heights
    /// included); equal distances keep registration order.
    UnitList FindDistanceOrderedUnits(const glm::vec3& _FromPos, int _TeamId) const;

    int GetRegisteredCount() const { return static_cast<int>(m_Units.size()); }

private:
    /// A living unit of the team that searches may return, or nullptr.
    CombatUnit* Searchable(const engine::Ref<CombatUnit>& _Entry, int _TeamId) const;
    CombatUnit* FindNearest(const glm::vec3& _FromPos, int _TeamId, const UnitList* _ExcludedList) const;

    UnitList m_Units;
};

} // namespace game
