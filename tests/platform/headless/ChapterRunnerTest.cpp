#include "platform/headless/ChapterRunner.h"

#include "game/core/GameManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class ChapterRunnerTest : public testing_support::GameFixture {};

TEST_F(ChapterRunnerTest, AChapterHeldPausedStillEndsAtTheTimeLimit) {
    LoadGame();
    Step();
    // Nobody answers the pause (a card nobody picks): game time stands still, yet the limit counts.
    game::GameManager::Instance()->PauseGame(game::GameManager::PauseReason::CARD_CHOICE);
    const std::vector<platform::ChapterReport> reports = platform::ChapterRunner(m_Engine, 1, 2.0).Run();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, "unfinished");
    EXPECT_EQ(reports[0].gameSeconds, 0.0);
    EXPECT_TRUE(reports[0].cardPicks.empty());
}

} // namespace
