/*
 * Loads the real game scene and checks that the fight, and with it the board, comes into being on
 * the first frame and not while loading.
 */
#include "game/grid/GridGP.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/Raft.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class GridInGameTest : public testing_support::GameFixture {};

TEST_F(GridInGameTest, TheFightOfTheSceneGameStartsOnTheAuthoredBoard) {
    LoadGame();
    ASSERT_NE(game::GridManager::Instance(), nullptr);
    EXPECT_EQ(game::GridManager::Instance()->GetGrid(), nullptr);

    Step(); // a new player's first frame starts the fight
    const game::GridGP* grid = game::GridManager::Instance()->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetSize(), glm::ivec2(5, 6));
    EXPECT_FALSE(grid->GetSlot({1, 2}).IsLocked());
    EXPECT_TRUE(grid->GetSlot({0, 2}).IsLocked());
    // Columns 1–3 and rows 2–4 make 3 × 3 = 9 planks, and the first is cell (1, 2), key 1002.
    EXPECT_EQ(game::Raft::Instance()->GetSlotKeys().size(), 9u);
    EXPECT_EQ(game::Raft::Instance()->GetSlotKeys().front(), 1002);
}

} // namespace
