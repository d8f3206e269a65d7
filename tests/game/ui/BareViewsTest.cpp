/*
 * Views added to plain objects, with no layouts or templates loaded, must still create their
 * feedbacks, clean them up and hold their state. The fixture's scene builder creates both views
 * while loading, after which the tests reach them through Instance(). Each test then calls a view
 * directly and inspects the objects left in the scene.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/EndView.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// Views put in a scene without the interface content, as scenes built in code do.
class BareViewsTest : public ::testing::Test {
protected:
    BareViewsTest() {
        m_Engine.Context().scenes.Register("Bare", [](engine::Scene& _Scene) {
            _Scene.CreateGameObject("UIFeedbacksView").AddComponent<UIFeedbacksView>();
            _Scene.CreateGameObject("EndView").AddComponent<EndView>();
        });
        m_Engine.Context().LoadSceneNow("Bare");
    }

    engine::Engine m_Engine;
};

TEST_F(BareViewsTest, FeedbacksStillPlayWithPlainObjects) {
    // The capture starts before the first call on the view, so errors from showing, playing and
    // cleaning up all count.
    engine::LogCapture log;
    UIFeedbacksView& view = *UIFeedbacksView::Instance();
    view.Show();
    view.PlayTextFeedback("Miss", glm::vec4(1.f), {10.f, 10.f, 0.f}, {0.f, 75.f, 0.f});
    CurrencyLine* line = view.PlayCurrencyAnim("coin", 3, false, {10.f, 10.f, 0.f}, {1.f, 1.f});
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetCountText()->GetText(), "3");
    const std::vector<TextUIFeedback*> texts = m_Engine.GetScene()->FindObjectsOfType<TextUIFeedback>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->GetText(), "Miss");
    // Two seconds are enough for both the text and the coin flight to finish and remove
    // themselves.
    m_Engine.StepFrames(120);
    EXPECT_TRUE(m_Engine.GetScene()->FindObjectsOfType<TextUIFeedback>(true).empty());
    EXPECT_TRUE(m_Engine.GetScene()->FindObjectsOfType<CurrencyLine>(true).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BareViewsTest, FeedbacksCutShortByHidingTheViewAreDestroyed) {
    UIFeedbacksView& view = *UIFeedbacksView::Instance();
    view.Show();
    view.PlayTextFeedback("Miss", glm::vec4(1.f), {10.f, 10.f, 0.f}, {0.f, 75.f, 0.f});
    // Hiding comes before a single frame has run, so the text is still at its start.
    view.Hide();
    m_Engine.StepFrames(30);
    // The view is only switched off, not destroyed, which keeps the reference usable here.
    EXPECT_FALSE(view.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(m_Engine.GetScene()->FindObjectsOfType<TextUIFeedback>(true).empty());
}

TEST_F(BareViewsTest, EndViewKeepsWhatTheChapterFlowSet) {
    // The panel, the reward and the button are set first, then Init and Show run. Neither may
    // reset what was set before it.
    EndView& end = *EndView::Instance();
    end.EnableRewardPanel(true);
    end.RegisterReward(GameCurrencyType::Soft, 250);
    end.EnableContinueButton(true);
    end.Init(false);
    end.Show();
    EXPECT_TRUE(end.IsShown());
    EXPECT_FALSE(end.IsWon());
    EXPECT_TRUE(end.IsRewardPanelEnabled());
    EXPECT_TRUE(end.IsContinueEnabled());
    // Comparing the whole list also catches a reward registered twice.
    EXPECT_EQ(end.GetRewards(),
              (std::vector<std::pair<GameCurrencyType, int>>{{GameCurrencyType::Soft, 250}}));
}

} // namespace
} // namespace game
