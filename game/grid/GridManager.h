#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/SingletonMB.h"
#include "game/grid/AttachMode.h"
#include "game/grid/GridGPBlock.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

class GridGP;
class GridGPEntity;
class GridGPObject;
class GridGPSlot;

/// Creates the merge grid when the fight starts, knows every grid object that exists (on the grid, on
/// the choice board or in the player's hand) and answers the neighbourhood questions of the drag and
/// drop and of the bonus objects.
class GridManager : public SingletonMB<GridManager> {
public:
    using ObjectList = std::vector<engine::Ref<GridGPObject>>;

    using SingletonMB::SingletonMB;

    /// Set on the scene object: the board's template and where it is created.
    void SetGridPrefab(std::string _Template, const glm::vec3& _Position);

    /// Appends the object; no duplicate test. Every grid object calls it when created.
    void RegisterGridObject(GridGPObject& _GridObject);
    /// Removes the first entry equal to the object, if any.
    void UnregisterGridObject(const GridGPObject& _GridObject);

    /// Creates the board at its position, unrotated, and generates its cells.
    void OnGameStarted();

    /// The board's transform (dropped entities are parented to it); nullptr before the fight.
    engine::Transform* GetGridParentTr() const;
    GridGP* GetGrid() const { return m_Grid.Get(); }
    const ObjectList& GetObjects() const { return m_GridObjects; }

    /// Bonus objects placed on the grid in this chapter (each counted once, when it first lands).
    void CountPlacedBonus() { ++m_PlacedBonusCount; }
    int GetPlacedBonusCount() const { return m_PlacedBonusCount; }

    /// Appends the grid objects on the four cells next to _Slot (not diagonals, not _Slot itself), each
    /// once, leaving out _IgnoredObject, new-slot pieces and objects already listed.
    void FetchObjectsAround(const GridGPObject* _IgnoredObject, const GridGPSlot& _Slot,
                            ObjectList& _AroundObjects) const;
    /// The locked cells that border the raft, each once, in the order first found (column by column).
    GridSlotList GetLockedSlotsAround() const;
    /// Whether the shape can be dropped with any of its blocks on _Slot (unrotated, nothing ignored);
    /// appends to _ValidatedSlots, once each, the cells of every placement that fits.
    bool IsEntityDropable(const GridGPEntity& _From, GridGPSlot& _Slot, GridSlotList& _ValidatedSlots,
                          AttachMode _AttachMode) const;
    /// Appends every other registered object that could absorb _Held (same key and level), in the order
    /// they were created.
    void FetchMergeCandidates(const GridGPObject& _Held, ObjectList& _Candidates) const;

protected:
    /// Joins the start of the fight.
    void Awake() override;

private:
    std::string m_GridPrefab = "GridGP";
    glm::vec3 m_GridPos{0.f};
    engine::Ref<GridGP> m_Grid;
    ObjectList m_GridObjects;
    int m_PlacedBonusCount = 0;
};

} // namespace game
