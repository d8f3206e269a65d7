// The chapter runner plays the real flow: it presses the end screen's way on through the pointer, reports
// a screen that leads nowhere as stuck, and its time limit holds while the game is paused.
#include "support/GameFixture.h"

#include "engine/core/Ref.h"
#include "game/core/FSMManager.h"
#include "game/scenes/GameManager.h"
#include "game/ui/EndView.h"
#include "platform/common/ChapterRunner.h"

namespace {

using platform::ChapterReport;
using platform::ChapterRunner;

class ChapterRunnerTest : public testing_support::GameFixture {
protected:
    ChapterRunnerTest() { m_Engine.Context().LoadSceneNow(game::c_BootstrapSceneName); }

    /// Frames since the current chapter's game manager appeared.
    int FramesInChapter() {
        const game::GameManager* game = game::GameManager::Instance();
        if (game == nullptr) {
            return 0;
        }
        if (game->GetInstanceID() != m_GameId) {
            m_GameId = game->GetInstanceID();
            m_Frames = 0;
        }
        return ++m_Frames;
    }

    int m_GameId = 0;
    int m_Frames = 0;
};

struct EndCase {
    const char* name;
    bool continueShown;
    int chapters;
    std::vector<std::string> phases;
    const char* stuckScreen;
};

class ChapterEndTest : public ChapterRunnerTest, public testing::WithParamInterface<EndCase> {};

// Each chapter is lost after 30 frames; its end screen offers the continue button, or nothing at all.
TEST_P(ChapterEndTest, TheEndScreenLeadsOnThroughThePointerOrTheRunIsStuck) {
    const EndCase& c = GetParam();
    ChapterRunner runner(m_Engine.Context(), c.chapters, 600.0, [this, &c] {
        const int frames = FramesInChapter();
        game::FSMManager* fsm = game::FSMManager::Instance();
        if (fsm != nullptr && frames == 30) {
            fsm->ChangePhase(game::GamePhase::FAILURE);
        }
        game::EndView* end = game::EndView::Instance();
        if (end != nullptr && end->IsShown() && !c.continueShown) {
            end->EnableContinueButton(false);
        }
    });
    const long long before = m_Engine.Context().time.GetFrameCount();
    const std::vector<ChapterReport> reports = runner.Run(m_Engine);
    std::vector<std::string> phases;
    for (const ChapterReport& report : reports) {
        phases.push_back(report.phase);
    }
    EXPECT_EQ(phases, c.phases);
    EXPECT_EQ(runner.IsStuck(), c.stuckScreen != nullptr);
    if (c.stuckScreen != nullptr) {
        EXPECT_EQ(reports.back().screen, c.stuckScreen);
        EXPECT_EQ(reports.back().outcome, "FAILURE");
        // Ten seconds of frames on the end screen, not more.
        const long long frames = m_Engine.Context().time.GetFrameCount() - before;
        EXPECT_GE(frames, 30 + 600);
        EXPECT_LE(frames, 30 + 600 + 5);
    } else {
        // The first chapter's continue was pressed: a second game manager came.
        EXPECT_NE(game::GameManager::Instance(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ChapterEndTest,
                         testing::Values(EndCase{"ContinuePressed", true, 2, {"FAILURE", "FAILURE"}, nullptr},
                                         EndCase{"NoWayOn", false, 3, {"STUCK"}, "EndView"}),
                         [](const testing::TestParamInfo<EndCase>& _Info) { return _Info.param.name; });

TEST_F(ChapterRunnerTest, TheTimeLimitHoldsWhileTheGameIsPaused) {
    ChapterRunner runner(m_Engine.Context(), 1, 2.0, [this] {
        if (FramesInChapter() == 2) {
            game::GameManager::Instance()->PauseGame(game::GameManager::PauseReason::TUTO);
        }
    });
    const std::vector<ChapterReport> reports = runner.Run(m_Engine);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, "unfinished");
    EXPECT_NEAR(static_cast<double>(reports[0].frames), 120.0, 2.0);
    EXPECT_LT(reports[0].gameSeconds, 0.1) << "game time stood still";
    EXPECT_FALSE(runner.IsStuck());
}

} // namespace
