/*
 * Checks the manager's questions about a board: which locked cells border the raft, which objects
 * lie next to a cell, and where a shape may be dropped. The frontier tests start a fight, since
 * GetLockedSlotsAround works on the manager's own board. The others build a board with MakeGrid
 * and pass its cells in, with no fight started. Results come as lists without duplicates, in the
 * order found, and the tests pin that order.
 */
#include "game/grid/GridManager.h"

#include "GridFixture.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObject.h"

#include <gmock/gmock.h>

using game::AttachMode;
using game::GridGPNewSlot;
using game::GridGPObject;
using game::GridSlotList;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

class GridManagerTest : public testing_support::GridFixture {
protected:
    // Wraps FetchObjectsAround with an empty list and plain pointers, so that a test can compare
    // the result with addresses in order.
    std::vector<const GridGPObject*> Around(const GridGPObject* _Ignored, glm::ivec2 _Cell) {
        game::GridManager::ObjectList found;
        Manager().FetchObjectsAround(_Ignored, m_Grid->GetSlot(_Cell), found);
        std::vector<const GridGPObject*> objects;
        for (const engine::Ref<GridGPObject>& object : found) {
            objects.push_back(object.Get());
        }
        return objects;
    }

    // Set by the tests that use MakeGrid; it must be set before Around is called.
    game::GridGP* m_Grid = nullptr;
    // Passed to the objects by address, so it is a member and lives through the whole test.
    const game::GridGPObjectData m_Kind = testing_support::ObjectKind("archer");
};

// ---------------------------------------------------------------------------------------------------------
// The frontier of the raft.

TEST_F(GridManagerTest, AFullyUnlockedBoardHasNoLockedCellsAround) {
    EXPECT_THAT(Manager().GetLockedSlotsAround(), IsEmpty()); // before the fight there is no board
    StartFightOnBoard({3, 3}, {0, 2}, {0, 2});
    EXPECT_THAT(Manager().GetLockedSlotsAround(), IsEmpty());
}

TEST_F(GridManagerTest, ALockedCellBetweenTwoRaftCellsIsListedOnce) {
    game::GridGP& grid = StartFightOnBoard({3, 1}, {0, 0}, {0, 0});
    // Both ends of the row are now unlocked, so the middle cell is reached twice, from its left
    // and from its right.
    grid.GetSlot({2, 0}).SetLocked(false); // a piece dropped there
    EXPECT_THAT(CoordsOf(Manager().GetLockedSlotsAround()), ElementsAre(glm::ivec2(1, 0)));
}

TEST_F(GridManagerTest, ListsEachFrontierCellOnceInTheOrderFound) {
    Manager().OnGameStarted(); // the content's board: 5 × 6 with columns 1–3 and rows 2–4 unlocked
    ASSERT_NE(Manager().GetGrid(), nullptr);
    const GridSlotList frontier = Manager().GetLockedSlotsAround();

    // The corners of the 3 × 3 raft touch two frontier cells each, yet every cell is listed once.
    EXPECT_EQ(frontier.size(), 12u);
    // The raft is walked column by column and each cell looks top, bottom, left, right. Cell (1,
    // 2) gives (1, 1) and (0, 2), then (1, 3) gives (0, 3), then (1, 4) gives (1, 5) and (0, 4).
    // The centre (2, 3) gives nothing.
    EXPECT_THAT(CoordsOf(frontier),
                ElementsAre(glm::ivec2(1, 1), glm::ivec2(0, 2), glm::ivec2(0, 3), glm::ivec2(1, 5),
                            glm::ivec2(0, 4), glm::ivec2(2, 1), glm::ivec2(2, 5), glm::ivec2(3, 1),
                            glm::ivec2(4, 2), glm::ivec2(4, 3), glm::ivec2(3, 5), glm::ivec2(4, 4)));
    for (const engine::Ref<game::GridGPSlot>& slot : frontier) {
        EXPECT_TRUE(slot->IsLocked());
    }
}

TEST_F(GridManagerTest, TheBoardStandsAtItsPositionWithItsCellsUnderIt) {
    // The prefab and position have to be set before the game starts, because the board is created
    // at that moment.
    Manager().SetGridPrefab("GridGP", glm::vec3(0.f, -40.f, 0.f));
    Manager().OnGameStarted();
    game::GridGP* grid = Manager().GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(Manager().GetGridParentTr(), &grid->GetTransform());
    EXPECT_EQ(grid->GetTransform().GetPosition(), glm::vec3(0.f, -40.f, 0.f));
    EXPECT_TRUE(grid->GetSlot({0, 0}).GetTransform().IsChildOf(grid->GetTransform()));
    EXPECT_EQ(Raft().GetSlotKeys().size(), 9u);
}

// ---------------------------------------------------------------------------------------------------------
// Objects around a cell.

TEST_F(GridManagerTest, FetchesDirectNeighboursOnceSkippingPiecesAndTheIgnoredObject) {
    m_Grid = &MakeGrid({4, 4}, {0, 3}, {0, 3});
    // An L around the cell (1, 1): covers (1, 0), (2, 0) and (2, 1), so it touches (1, 1) from above and
    // from the right.
    GridGPObject& wrapping = MakeObject(m_Kind, 0, {{0, 0}, {1, 0}, {1, 1}});
    wrapping.Attach(&m_Grid->GetSlot({1, 0}), true);
    GridGPObject& below = MakeObject(m_Kind);
    below.Attach(&m_Grid->GetSlot({1, 2}), true);
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}}, game::c_GridNewSlotLayer);
    piece.Attach(&m_Grid->GetSlot({0, 1}), true);
    GridGPObject& diagonal = MakeObject(m_Kind);
    diagonal.Attach(&m_Grid->GetSlot({0, 0}), true);

    // The wrapping object is met twice, above and to the right, but listed once. The piece on the
    // left is no object, and the diagonal one shares no side with the cell.
    EXPECT_THAT(Around(nullptr, {1, 1}), ElementsAre(&wrapping, &below));
    EXPECT_THAT(Around(&below, {1, 1}), ElementsAre(&wrapping));
}

TEST_F(GridManagerTest, AppendsOnlyWhatTheListDoesNotHoldYet) {
    m_Grid = &MakeGrid({3, 1}, {0, 2}, {0, 0});
    GridGPObject& left = MakeObject(m_Kind);
    left.Attach(&m_Grid->GetSlot({0, 0}), true);
    GridGPObject& right = MakeObject(m_Kind);
    right.Attach(&m_Grid->GetSlot({2, 0}), true);
    // The list starts with the right neighbour, so the call adds just the left one behind it. This
    // lets a caller gather the neighbours of several cells into one list.
    game::GridManager::ObjectList found = {engine::Ref<GridGPObject>(&right)};
    Manager().FetchObjectsAround(nullptr, m_Grid->GetSlot({1, 0}), found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].Get(), &left);
}

// ---------------------------------------------------------------------------------------------------------
// Where a shape can be dropped.

TEST_F(GridManagerTest, LockedOnlyPieceFitsOnlyWithItsLeftBlockOnTheCell) {
    // Row 0: (0, 0) unlocked, (1, 0) and (2, 0) locked.
    m_Grid = &MakeGrid({3, 1}, {0, 0}, {0, 0});
    GridGPNewSlot& row = MakeShape<GridGPNewSlot>({{0, 0}, {1, 0}}, game::c_GridNewSlotLayer);
    GridSlotList cells;
    // The cell can be under either block. With the left block on it the row covers (1, 0) and (2,
    // 0), both locked; with the right block on it the row would need (0, 0), which is unlocked.
    EXPECT_TRUE(Manager().IsEntityDropable(row, m_Grid->GetSlot({1, 0}), cells, AttachMode::LOCKED_ONLY));
    EXPECT_THAT(CoordsOf(cells), ElementsAre(glm::ivec2(1, 0), glm::ivec2(2, 0)));
}

TEST_F(GridManagerTest, GathersTheUnionOfEveryFittingPlacementOnce) {
    m_Grid = &MakeGrid({3, 1}, {0, 2}, {0, 0});
    GridGPObject& row = MakeObject(m_Kind, 0, {{0, 0}, {1, 0}});
    GridSlotList cells;
    EXPECT_TRUE(Manager().IsEntityDropable(row, m_Grid->GetSlot({1, 0}), cells, AttachMode::UNLOCKED_ONLY));
    // The main block on (1, 0) gives (1, 0) and (2, 0). The second block on (1, 0) gives (0, 0)
    // and (1, 0), of which (0, 0) alone is new and goes to the end.
    EXPECT_THAT(CoordsOf(cells), ElementsAre(glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(0, 0)));
}

// The object asked about is the very one resting on the cell, and even that doesn't make the cell
// free. An object has to be detached before its own cell can count as a place to drop it.
TEST_F(GridManagerTest, ABusyCellIsNeverDropable) {
    m_Grid = &MakeGrid({2, 1}, {0, 1}, {0, 0});
    GridGPObject& resting = MakeObject(m_Kind);
    resting.Attach(&m_Grid->GetSlot({0, 0}), true);
    GridSlotList cells;
    EXPECT_FALSE(
        Manager().IsEntityDropable(resting, m_Grid->GetSlot({0, 0}), cells, AttachMode::UNLOCKED_ONLY));
    EXPECT_THAT(cells, IsEmpty());
}

} // namespace
