/*
 * Runs chapters that begin at the preparation screen, with the bot playing or with the runner
 * alone, and checks that either gets into the fight. The constructor marks the intro as done and
 * loads the game, and Run then attaches the bot or leaves the hook empty and returns the runner's
 * reports. One test hides the play button first to see the run end as stuck.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/ui/PanelUI_Combat.h"
#include "game/ui/PreparationView.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

/// Chapters of a returning player, who meets the preparation screen before every fight.
class PreparationRunTest : public testing_support::GameFixture {
protected:
    // The store has to be written before the load, or the game would open with the intro.
    PreparationRunTest() {
        Store().SetInt("TutoIntro", 1);
        LoadGame();
    }
    std::vector<platform::ChapterReport> Run(int _Chapters, bool _WithBot, int _HideFrames = -1) {
        platform::ChapterRunner::BeforeFrameHook before;
        if (_WithBot) {
            before = [this] {
                m_Bot.BeforeFrame(m_Engine.Context());
            };
        }
        // A negative value leaves the play button alone. Otherwise that many frames pass first, so
        // that the screen exists before its button is hidden.
        if (_HideFrames >= 0) {
            Step(_HideFrames);
            game::PreparationView::Instance()->GetCombatPanel()->GetPlayButton()->GetGameObject().SetActive(
                false);
        }
        return platform::ChapterRunner(m_Engine.Context(), _Chapters, 600.0, before).Run(m_Engine);
    }
    platform::BotPlayer m_Bot;
};

TEST_F(PreparationRunTest, TheBotPressesPlayAndEveryChapterIsFought) {
    const std::vector<platform::ChapterReport> reports = Run(1, true);
    ASSERT_EQ(reports.size(), 1u);
    for (const platform::ChapterReport& report : reports) {
        EXPECT_TRUE(report.phase == "SUCCESS" || report.phase == "FAILURE") << report.phase;
        EXPECT_GT(report.wavesWon, 0);
        EXPECT_EQ(report.deck.size(), 4u);
    }
    // One press for one chapter, made by the bot and not by the runner's fallback.
    EXPECT_EQ(m_Bot.GetStats().preparation.play, 1);
}

TEST_F(PreparationRunTest, WithNobodyPlayingTheRunnerPressesPlayItself) {
    const std::vector<platform::ChapterReport> reports = Run(1, false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().phase, "unfinished");
    EXPECT_NE(reports.front().phase, "STUCK");
}

TEST_F(PreparationRunTest, TheUpgradeTutorialIsTappedThroughByTheBotAndByTheRunnerAlone) {
    for (const bool withBot : {true, false}) {
        SCOPED_TRACE(withBot ? "bot" : "nobody");
        // The first round stores the tutorial as done and the archer's level as 1, so both keys
        // are removed before each round.
        Store().DeleteKey("TutoUpgrade");
        Store().DeleteKey("archer_Level");
        // The shards of the archer's first level up.
        const auto& kinds = game::Content().allyUnits;
        const auto archer = std::find_if(kinds.begin(), kinds.end(), [](const game::AllyUnitData& _Kind) {
            return _Kind.m_Key == "archer";
        });
        ASSERT_NE(archer, kinds.end());
        // Exactly the goal for level 0, so one upgrade can be paid for.
        Store().SetInt("archer_ShardCount", archer->GetShardGoal(0));
        // The constructor has already loaded a game; loading again makes it start from the changed
        // store.
        LoadGame();
        // The bot's counters run on for the whole test, so only differences from here are
        // compared.
        const platform::PreparationTaps before = m_Bot.GetStats().preparation;
        const std::vector<platform::ChapterReport> reports = Run(1, withBot);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports.front().phase == "SUCCESS" || reports.front().phase == "FAILURE")
            << reports.front().phase;
        EXPECT_EQ(reports.front().levels.at("archer"), 1);
        EXPECT_EQ(Store().GetInt("TutoUpgrade", 0), 1);
        if (withBot) {
            // The four taps were the tutorial's; the bot's own plan waited and found nothing left.
            EXPECT_EQ(m_Bot.GetStats().preparation.tutorial - before.tutorial, 4);
            EXPECT_EQ(m_Bot.GetStats().preparation.upgrades - before.upgrades, 0);
        }
    }
}

TEST_F(PreparationRunTest, AScreenWithNoWayIntoTheFightIsReportedStuck) {
    // One frame brings the screen up before the button is hidden. Three chapters are asked for, so
    // a single report shows that the run stopped early.
    const std::vector<platform::ChapterReport> reports = Run(3, true, 1);
    ASSERT_EQ(reports.size(), 1u) << "the run ends at the stuck chapter";
    EXPECT_EQ(reports.front().phase, "STUCK");
    EXPECT_EQ(reports.front().screen, "PreparationView");
    EXPECT_EQ(reports.front().wavesWon, 0);
    EXPECT_EQ(m_Bot.GetStats().preparation.play, 0);
}

} // namespace
