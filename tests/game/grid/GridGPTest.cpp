/*
 * Checks how a board is generated, how a shape is tested against it, and how attaching and
 * detaching change its cells. Tests build a board with MakeGrid, which also gives the shared Raft
 * its planks, then shapes with MakeShape, where the first offset is the main block. CanAttachTo
 * starts at the cell meant for that block and follows the links of blocks and cells side by side,
 * writing the cells it accepts into a list. Attach then marks the covered cells busy and Detach
 * frees them. The last part steps frames to watch a block's colour animation.
 */
#include "game/grid/GridGP.h"

#include "GridFixture.h"
#include "game/grid/GridGPBlock.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPSlot.h"

#include <gmock/gmock.h>

using game::AttachMode;
using game::GridGPNewSlot;
using game::GridGPSlot;
using game::GridSide;
using game::GridSlotList;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// ---------------------------------------------------------------------------------------------------------
// Generation.

struct GenerateCase {
    const char* name;
    glm::ivec2 size;
    // First and last unlocked column, both inclusive; the first may lie after the last and the
    // last may lie beyond the board.
    glm::ivec2 xRange;
    glm::ivec2 yRange;
    // Expected raft keys in the order the planks are made. A key is column * 1000 + row, so cell
    // (1, 2) gives 1002.
    std::vector<int> plankKeys;
};

class GenerateTest : public testing_support::GridFixture, public testing::WithParamInterface<GenerateCase> {};

// Ties three views of one fact together: the raft's keys, the cells' locked state and the sprites.
// A change that unlocks a cell without giving it a plank, or the reverse, fails here.
TEST_P(GenerateTest, UnlocksTheStartRectangleWithOnePlankPerCellColumnByColumn) {
    const GenerateCase& example = GetParam();
    game::GridGP& grid = MakeGrid(example.size, example.xRange, example.yRange);

    // ElementsAreArray compares order as well as content, so a board walked row by row would fail
    // on WholeBoard: its keys would start 0, 1000 instead of 0, 1.
    EXPECT_THAT(Raft().GetSlotKeys(), ElementsAreArray(example.plankKeys));
    int unlocked = 0;
    for (const auto& column : grid.GetSlots()) {
        for (const engine::Ref<GridGPSlot>& slot : column) {
            unlocked += slot->IsLocked() ? 0 : 1;
            EXPECT_EQ(slot->GetRenderer()->IsEnabled(), !slot->IsLocked()); // locked cells show no sprite
            EXPECT_EQ(Raft().HasSlot(slot->GetCoords()), !slot->IsLocked());
        }
    }
    // The count also covers the empty case, where the key list has no elements and no cell may be
    // unlocked.
    EXPECT_EQ(unlocked, static_cast<int>(example.plankKeys.size()));
}

// Both range ends count: columns 0–2 and rows 0–1 unlock all six cells of the 3 × 2 board. A range
// from 2 to 1 holds no column, so nothing is unlocked. A range of 1 to 5 on a 2 × 2 board is cut
// down to what exists, which leaves (1, 1) with key 1001.
INSTANTIATE_TEST_SUITE_P(
    Ranges, GenerateTest,
    testing::Values(GenerateCase{"OneCell", {4, 4}, {1, 1}, {2, 2}, {1002}},
                    GenerateCase{"FirstAfterLastUnlocksNothing", {4, 4}, {2, 1}, {0, 3}, {}},
                    GenerateCase{"WholeBoard", {3, 2}, {0, 2}, {0, 1}, {0, 1, 1000, 1001, 2000, 2001}},
                    GenerateCase{"RangeBeyondTheBoard", {2, 2}, {1, 5}, {1, 5}, {1001}}),
    [](const testing::TestParamInfo<GenerateCase>& _Info) { return _Info.param.name; });

class GridGPTest : public testing_support::GridFixture {};

// The links checked here are what the shape fit walks along, so a swapped top and bottom would
// turn shapes upside down. Row 0 is the top row, hence (1, 0) lies above (1, 1).
TEST_F(GridGPTest, CellsSitOnTheirPitchAndLinkToTheirFourNeighbours) {
    game::GridGP& grid = MakeGrid({3, 3}, {0, 2}, {0, 2});
    const GridGPSlot& centre = grid.GetSlot({1, 1});
    EXPECT_EQ(centre.GetLink(GridSide::TOP), &grid.GetSlot({1, 0}));
    EXPECT_EQ(centre.GetLink(GridSide::BOTTOM), &grid.GetSlot({1, 2}));
    EXPECT_EQ(centre.GetLink(GridSide::LEFT), &grid.GetSlot({0, 1}));
    EXPECT_EQ(centre.GetLink(GridSide::RIGHT), &grid.GetSlot({2, 1}));
    const GridGPSlot& corner = grid.GetSlot({0, 0});
    // A border cell has a null link on its outer side; the fit test relies on this to notice a
    // shape that hangs over the edge.
    EXPECT_EQ(corner.GetLink(GridSide::TOP), nullptr);
    EXPECT_EQ(corner.GetLink(GridSide::LEFT), nullptr);
    EXPECT_EQ(grid.GetSlot({2, 2}).GetLink(GridSide::RIGHT), nullptr);
    EXPECT_EQ(grid.GetSlot({2, 2}).GetLink(GridSide::BOTTOM), nullptr);
    // Rows go down the board.
    EXPECT_EQ(grid.GetSlot({2, 1}).GetTransform().GetPosition(), glm::vec3(2.f, -1.f, 0.f));
}

TEST_F(GridGPTest, HighlightOnThenOffGivesBackTheCellsColourAndScale) {
    GridGPSlot& slot = MakeGrid({1, 1}, {0, 0}, {0, 0}).GetSlot({0, 0});
    // Read before highlighting, so the test compares with the cell's real starting colour and not
    // with a fixed value.
    const glm::vec4 base = slot.GetRenderer()->GetColor();
    slot.Highlight(true);
    EXPECT_EQ(slot.GetRenderer()->GetColor(), GridGPSlot::c_HighlightColor);
    EXPECT_EQ(slot.GetTransform().GetLocalScale(), glm::vec3(1.15f));
    slot.Highlight(false);
    EXPECT_EQ(slot.GetRenderer()->GetColor(), base);
    EXPECT_EQ(slot.GetTransform().GetLocalScale(), glm::vec3(1.f));
}

// Column 0 is unlocked and column 1 locked, so the selectors are switched off on both kinds of
// cell.
TEST_F(GridGPTest, OverlaysStartHiddenAndClearSelectorsHidesEverySelector) {
    game::GridGP& grid = MakeGrid({2, 1}, {0, 0}, {0, 0});
    GridGPSlot& slot = grid.GetSlot({1, 0});
    EXPECT_FALSE(slot.GetSelector()->IsActiveSelf());
    EXPECT_FALSE(slot.GetTutoHighlight()->IsActiveSelf());
    slot.EnableSelector(true);
    grid.GetSlot({0, 0}).EnableSelector(true);
    grid.ClearSelectors();
    EXPECT_FALSE(slot.GetSelector()->IsActiveSelf());
    EXPECT_FALSE(grid.GetSlot({0, 0}).GetSelector()->IsActiveSelf());
}

TEST_F(GridGPTest, RandomFreeSlotSkipsBusyCellsAndIsNoneWhenAllAreBusy) {
    game::GridGP& grid = MakeGrid({2, 1}, {0, 0}, {0, 0});
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}});
    // The busy flag is set directly, without attaching the piece, because the draw is all that is
    // tested here.
    grid.GetSlot({0, 0}).SetBusy(true, &piece);
    // One draw could hit the free cell by luck. With two equally likely cells, ten draws would
    // miss a wrong choice about once in 1024 runs.
    for (int draw = 0; draw < 10; ++draw) {
        EXPECT_EQ(grid.GetRandomFreeSlot(), &grid.GetSlot({1, 0}));
    }
    grid.GetSlot({1, 0}).SetBusy(true, &piece);
    EXPECT_EQ(grid.GetRandomFreeSlot(), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// Shape fit.

struct FitCase {
    const char* name;
    // Cell offsets of the blocks, with the main block first.
    std::vector<glm::ivec2> shape;
    // Where the main block is meant to go; the other blocks follow from their offsets to it.
    glm::ivec2 cell;
    AttachMode mode;
    bool fits;
};

/// A 3 × 2 board whose left two columns are raft: columns 0 and 1 unlocked, column 2 locked.
class FitTest : public testing_support::GridFixture, public testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, FitsWhenEveryCoveredCellExistsAndSuitsTheMode) {
    const FitCase& example = GetParam();
    game::GridGP& grid = MakeGrid({3, 2}, {0, 1}, {0, 1});
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>(example.shape);
    GridSlotList validated;
    EXPECT_EQ(piece.CanAttachTo(grid.GetSlot(example.cell), nullptr, validated, example.mode), example.fits);
    // The list is checked on success alone, since a failed call can leave cells in it. On success
    // it holds one cell per block, the main block's cell first.
    if (example.fits) {
        EXPECT_EQ(validated.size(), example.shape.size());
        EXPECT_EQ(validated.front()->GetCoords(), example.cell);
    }
}

// Each shape is shifted so that its main block lands on the cell. A row at (1, 0) covers (1, 0)
// and (2, 0), one unlocked and one locked, so UNLOCKED_ONLY refuses it and ALL takes it. The last
// case puts offset (1, 1) on cell (1, 1), so its other blocks land on (0, 1) and (1, 0), left of
// and above the main one.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FitTest,
    testing::Values(
        FitCase{"RowOnRaft", {{0, 0}, {1, 0}}, {0, 0}, AttachMode::UNLOCKED_ONLY, true},
        FitCase{"RowOverTheLastColumn", {{0, 0}, {1, 0}}, {2, 0}, AttachMode::ALL, false},
        FitCase{"RowOverTheBottomEdge", {{0, 0}, {0, 1}}, {0, 1}, AttachMode::ALL, false},
        FitCase{"UnlockedOnlyRefusesALockedCell", {{0, 0}, {1, 0}}, {1, 0}, AttachMode::UNLOCKED_ONLY, false},
        FitCase{"LockedOnlyRefusesAnUnlockedCell", {{0, 0}, {0, 1}}, {1, 0}, AttachMode::LOCKED_ONLY, false},
        FitCase{"LockedOnlyOnLockedCells", {{0, 0}, {0, 1}}, {2, 0}, AttachMode::LOCKED_ONLY, true},
        FitCase{"AllOverMixedCells", {{0, 0}, {1, 0}}, {1, 0}, AttachMode::ALL, true},
        FitCase{"MainBlockNotFirstInReadingOrder", {{1, 1}, {0, 1}, {1, 0}}, {1, 1}, AttachMode::ALL, true}),
    [](const testing::TestParamInfo<FitCase>& _Info) { return _Info.param.name; });

// The second block would need (3, 0), which a board of three columns doesn't have. The main cell
// is still in the list after the failure, so callers must go by the return value and not by the
// list being empty.
TEST_F(GridGPTest, AMissingLinkFailsAtOnceWithOnlyTheMainCellExamined) {
    game::GridGP& grid = MakeGrid({3, 1}, {0, 2}, {0, 0});
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}, {1, 0}});
    GridSlotList validated;
    EXPECT_FALSE(piece.CanAttachTo(grid.GetSlot({2, 0}), nullptr, validated, AttachMode::ALL));
    EXPECT_THAT(CoordsOf(validated), ElementsAre(glm::ivec2(2, 0)));
}

TEST_F(GridGPTest, ABusyCellFitsOnlyWhenItsEntityIsIgnored) {
    game::GridGP& grid = MakeGrid({2, 1}, {0, 1}, {0, 0});
    GridGPNewSlot& resting = MakeShape<GridGPNewSlot>({{0, 0}});
    resting.Attach(&grid.GetSlot({1, 0}), true);
    GridGPNewSlot& moving = MakeShape<GridGPNewSlot>({{0, 0}, {1, 0}});

    // Every call gets a fresh list, because a refused attempt may already have added cells.
    GridSlotList none;
    EXPECT_FALSE(moving.CanAttachTo(grid.GetSlot({0, 0}), nullptr, none, AttachMode::UNLOCKED_ONLY));
    // An ignore list that names some other entity must not help: the cell's own entity has to be
    // in it.
    const game::GridEntityList others = {
        engine::Ref<game::GridGPEntity>(&MakeShape<GridGPNewSlot>({{0, 0}}))};
    GridSlotList otherIgnored;
    EXPECT_FALSE(moving.CanAttachTo(grid.GetSlot({0, 0}), &others, otherIgnored, AttachMode::UNLOCKED_ONLY));
    const game::GridEntityList ignored = {engine::Ref<game::GridGPEntity>(&resting)};
    GridSlotList validated;
    EXPECT_TRUE(moving.CanAttachTo(grid.GetSlot({0, 0}), &ignored, validated, AttachMode::UNLOCKED_ONLY));
}

// Neighbouring blocks link to each other in both directions, and the square closes a loop. Without
// a check for cells already examined, the walk would go round it again and list cells twice.
TEST_F(GridGPTest, MutuallyLinkedBlocksExamineEachCellOnce) {
    game::GridGP& grid = MakeGrid({3, 3}, {0, 2}, {0, 2});
    GridGPNewSlot& square = MakeShape<GridGPNewSlot>({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    GridSlotList validated;
    ASSERT_TRUE(square.CanAttachTo(grid.GetSlot({1, 1}), nullptr, validated, AttachMode::UNLOCKED_ONLY));
    // Walked top, bottom, left, right from each block: (1,1), then down to (1,2), right to (2,2), up to
    // (2,1).
    EXPECT_THAT(CoordsOf(validated),
                ElementsAre(glm::ivec2(1, 1), glm::ivec2(1, 2), glm::ivec2(2, 2), glm::ivec2(2, 1)));
}

TEST_F(GridGPTest, EveryNeighbourIsExaminedEvenAfterOneFailed) {
    game::GridGP& grid = MakeGrid({3, 1}, {1, 2}, {0, 0});
    // A row of three with its main block in the middle: the left cell is locked, the right one is fine.
    GridGPNewSlot& row = MakeShape<GridGPNewSlot>({{0, 0}, {-1, 0}, {1, 0}});
    GridSlotList validated;
    // The left cell (0, 0) fails first, since left comes before right in the walk. The right cell
    // is still examined and added, while the refused one stays out of the list.
    EXPECT_FALSE(row.CanAttachTo(grid.GetSlot({1, 0}), nullptr, validated, AttachMode::UNLOCKED_ONLY));
    EXPECT_THAT(CoordsOf(validated), ElementsAre(glm::ivec2(1, 0), glm::ivec2(2, 0)));
}

// ---------------------------------------------------------------------------------------------------------
// Covering.

TEST_F(GridGPTest, AttachingMarksTheCoveredCellsAndDetachingFreesThem) {
    game::GridGP& grid = MakeGrid({3, 3}, {0, 2}, {0, 2});
    // The offsets go down one and then right one, so from (1, 0) the piece covers (1, 0), (1, 1)
    // and (2, 1).
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}, {0, 1}, {1, 1}});
    piece.Attach(&grid.GetSlot({1, 0}), true);

    EXPECT_THAT(CoordsOf(piece.GetSlots()),
                ElementsAre(glm::ivec2(1, 0), glm::ivec2(1, 1), glm::ivec2(2, 1)));
    for (const glm::ivec2 cell : {glm::ivec2(1, 0), glm::ivec2(1, 1), glm::ivec2(2, 1)}) {
        EXPECT_TRUE(grid.GetSlot(cell).IsBusy());
        EXPECT_EQ(grid.GetSlot(cell).GetEntity(), &piece);
    }
    // A cell beside the piece stays free, so just the covered cells are marked and not the whole
    // rectangle around the shape.
    EXPECT_FALSE(grid.GetSlot({0, 0}).IsBusy());
    EXPECT_EQ(piece.GetGridSlot(), &grid.GetSlot({1, 0}));

    piece.Detach();
    EXPECT_FALSE(piece.IsAttachedToGrid());
    EXPECT_TRUE(piece.GetSlots().empty());
    for (const glm::ivec2 cell : {glm::ivec2(1, 0), glm::ivec2(1, 1), glm::ivec2(2, 1)}) {
        EXPECT_FALSE(grid.GetSlot(cell).IsBusy());
        EXPECT_EQ(grid.GetSlot(cell).GetEntity(), nullptr);
    }
    // The block remembers where it was.
    EXPECT_EQ(piece.GetMainBlock()->GetPreviousSlot(), &grid.GetSlot({1, 0}));
    // The current slot is cleared although the previous one is kept, so a lifted piece can be told
    // from a resting one.
    EXPECT_EQ(piece.GetMainBlock()->GetSlot(), nullptr);
}

TEST_F(GridGPTest, AttachPositionPutsTheMainBlockOverItsCellInFrontOfTheBoard) {
    game::GridGP& grid = MakeGrid({3, 3}, {0, 2}, {0, 2});
    // The main block is the right one of the row, so it lies one pitch right of the entity's origin.
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{1, 0}, {0, 0}});
    piece.Attach(&grid.GetSlot({2, 1}), true);
    // Column 2 and row 1 at a pitch of 1 give x = 2 and y = -1; the depth of -1.5 puts the piece
    // in front of the board, which lies at z = 0.
    EXPECT_EQ(piece.GetMainBlock()->GetTransform().GetPosition(), glm::vec3(2.f, -1.f, -1.5f));
    piece.GoToAttachPos(2.f);
    // The argument is the distance in front of the board, so z becomes -2. The entity's origin is
    // one pitch left of its main block, hence x = 2 - 1 = 1.
    EXPECT_EQ(piece.GetTransform().GetPosition(), glm::vec3(1.f, -1.f, -2.f));
}

// ---------------------------------------------------------------------------------------------------------
// Blink.

TEST_F(GridGPTest, BlinkFadesFromRedToTheBlockColourAndRestartsFromRed) {
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}});
    game::GridGPBlock& block = *piece.GetMainBlock();
    // Blue has no red in it, so the red channel alone shows the progress of the fade: 1 at the
    // start, 0 at the end.
    const glm::vec4 blue{0.f, 0.f, 1.f, 1.f};
    block.SetColor(blue);

    block.Blink();
    Step(5); // about a third of the blink
    const glm::vec4 partway = block.GetRenderer()->GetColor();
    EXPECT_GT(partway.x, 0.f);
    EXPECT_LT(partway.x, 1.f);

    block.Blink(); // restarts
    // More red than before the second call means that the fade began anew instead of going on from
    // where it was.
    EXPECT_GT(block.GetRenderer()->GetColor().x, partway.x);
    // The new blink replaces the running one. Two at once would both write the colour.
    EXPECT_EQ(block.GetSequences().Count(), 1);

    // Longer than a whole blink, which takes about fifteen frames, so the fade is over and the
    // colour must match exactly.
    Step(20);
    EXPECT_EQ(block.GetRenderer()->GetColor(), blue);
    EXPECT_TRUE(block.GetSequences().IsEmpty());
}

} // namespace
