#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/combat/UnitBoxTree.h"
#include "game/core/SingletonMB.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace game {

class CombatUnit;

/// The registry of every combat unit of the scene, and the spatial questions of combat. Units register
/// themselves when created and unregister when destroyed; the registry does not own them. A unit
/// belongs to team t when its "AllyTeamIndex", truncated toward zero, is t. Dead units stay registered
/// until destroyed and every search skips them.
///
/// The searches for the nearest unit and for the units around a point look only at the parts of a tree
/// of boxes per team near the point, kept up to date as units move (their transforms tell the registry)
/// or change team; they give exactly what a scan over every unit in registration order would, ties
/// included.
class CombatManager : public SingletonMB<CombatManager>, private engine::TransformWatcher {
public:
    using SingletonMB::SingletonMB;
    using UnitList = std::vector<engine::Ref<CombatUnit>>;

    void RegisterUnit(CombatUnit& _Unit);
    /// Removes the first occurrence of the unit; nothing happens for a unit that is not registered.
    void UnregisterUnit(CombatUnit& _Unit);
    /// The unit's team may have changed.
    void OnUnitTeamChanged(const CombatUnit& _Unit);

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

    int GetRegisteredCount() const { return static_cast<int>(m_Registered); }

protected:
    /// Stops hearing of the units' moves.
    void OnDestroySpecific() override;

private:
    /// One registration, in registration order; an empty unit once unregistered.
    struct Slot {
        engine::Ref<CombatUnit> unit;
        /// Where the unit was when it was last put in its tree: where it is, once the trees are refreshed.
        glm::vec3 position{0.f};
        /// The tree it is in.
        int team = 0;
        /// Waiting in its team's list of moves: it may have moved since it was last put in its tree.
        bool moved = false;
        /// Waiting in m_TeamChanged: it may be of another team (or new).
        bool teamChanged = false;
        bool registered = false;
        /// The unit's transform, compared only, never read through.
        const engine::Transform* transform = nullptr;
        /// The next registration on the same transform, in registration order, or c_NoSlot. The transform
        /// keeps the first of them as its watch key, so registering and finding need no map.
        std::size_t nextOnTransform = c_NoSlot;
    };
    static constexpr std::size_t c_NoSlot = static_cast<std::size_t>(-1);

    void OnTransformMoved(const engine::Transform& _Transform) override;
    /// The first registration on the transform, or c_NoSlot when it has none.
    std::size_t FirstSlotOn(const engine::Transform& _Transform) const;
    void MarkMoved(std::size_t _Slot) const;
    void MarkTeamChanged(std::size_t _Slot) const;
    /// Files every unit that may have changed team in the tree of its team, then puts every unit of
    /// the team that may have moved where it now is. Other teams' moves wait for their own searches.
    void Refresh(int _TeamId) const;
    /// Removes the unit's first registration; false when it has none.
    bool Forget(CombatUnit& _Unit);
    void Drop(std::size_t _Slot);
    /// Closes the gaps of unregistered units once they are as many as the registered ones.
    void CompactIfWorthIt();

    /// A living unit of the team that searches may return, or nullptr.
    CombatUnit* Searchable(const engine::Ref<CombatUnit>& _Entry, int _TeamId) const;
    /// The same for a unit of a team's tree: the tree is fresh, so its team is known.
    CombatUnit* SearchableInTree(std::uint32_t _Slot) const;
    /// A team's tree and the moves its searches have not seen yet.
    struct Team {
        int id = 0;
        UnitBoxTree tree;
        std::vector<std::size_t> moved;
    };
    /// The team's tree, or nullptr when the team never had a unit.
    UnitBoxTree* TreeOf(int _TeamId) const;
    /// The team, made when missing.
    Team& TeamFor(int _TeamId) const;
    CombatUnit* FindNearest(const glm::vec3& _FromPos, int _TeamId, const UnitList* _ExcludedList) const;

    // The trees follow the units lazily, when a search comes.
    mutable std::vector<Slot> m_Slots;
    std::size_t m_Registered = 0;
    mutable std::vector<std::size_t> m_TeamChanged;
    /// There are few teams.
    mutable std::vector<Team> m_Teams;
};

} // namespace game
