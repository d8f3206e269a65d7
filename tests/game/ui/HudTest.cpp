/*
 * These tests check what the interface built from the real content shows: life numbers and bars,
 * flying coins, floating texts, the end screen, counters and drawing order. Most call a view
 * through its Instance() and then look up the named element that should have changed. Positions
 * are in pixels of a 540x960 screen, so a share of 0.1 means 54 across and 96 up. The feedback
 * tests run with game time stopped, which shows that flights and texts follow real time.
 */
#include "GameInterfaceScene.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrencyLine.h"
#include "game/ui/CurrencyView.h"
#include "game/ui/EndView.h"
#include "game/ui/LifeBar.h"
#include "game/ui/LifeText.h"
#include "game/ui/ProgressionView.h"
#include "game/ui/TextUIFeedback.h"
#include "game/ui/UIFeedbacksView.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

// One call of RefreshLife with the label text and the fill share, from 0 to 1, that it should
// produce.
struct LifeCase {
    float life;
    float total;
    const char* text;
    float fill;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Failures then read "99.5 of 100" instead of raw bytes.
void PrintTo(const LifeCase& _Case, std::ostream* _Out) {
    *_Out << _Case.life << " of " << _Case.total;
}

// Serves the parameterised test and also plain TEST_F tests below, which must not call GetParam
// because they have no parameter.
class RefreshLifeTest : public testing::GameInterfaceScene, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(RefreshLifeTest, ShowsClampedBarAndRoundedNumbers) {
    const LifeCase& life = GetParam();
    ProgressionView::Instance()->RefreshLife(life.life, life.total);
    EXPECT_EQ(Part<engine::TextLabel>("LifeText").GetText(), life.text);
    EXPECT_FLOAT_EQ(Part<engine::Image>("LifeFill").GetFillAmount(), life.fill);
}

// Text and fill follow different rules. 99.5 is written as 100 while the bar stays at 0.995, and
// 2.5 is written as 2 because halves go to the even number. Life below zero becomes 0 in both.
// Life above the total is still written in full, as in 2000/1300, while the bar stops at 1.
INSTANTIATE_TEST_SUITE_P(Lives, RefreshLifeTest,
                         ::testing::Values(LifeCase{99.5f, 100.f, "100/100", 0.995f},
                                           LifeCase{-20.f, 100.f, "0/100", 0.f},
                                           LifeCase{1300.f, 1300.f, "1300/1300", 1.f},
                                           LifeCase{2000.f, 1300.f, "2000/1300", 1.f},
                                           LifeCase{2.5f, 10.f, "2/10", 0.25f}));

struct LifeTextCase {
    LifeText::DisplayMode mode;
    float life;
    float total;
    const char* text;
};

void PrintTo(const LifeTextCase& _Case, std::ostream* _Out) {
    *_Out << static_cast<int>(_Case.mode) << ": " << _Case.life << " of " << _Case.total;
}

// Needs no scene, since Format is called without a LifeText object.
class LifeTextFormat : public ::testing::TestWithParam<LifeTextCase> {};

TEST_P(LifeTextFormat, RoundsHalfToEven) {
    const LifeTextCase& life = GetParam();
    EXPECT_EQ(LifeText::Format(life.mode, life.life, life.total), life.text);
}

// 1 of 8 is 12.5%, a tie that goes to the even 12. 250 of 1300 is about 19.2%, so 19. A total of
// zero gives 0% instead of a division by zero. The ties 250.5 and 251.5 go to 250 and 252, one
// down and one up.
INSTANTIATE_TEST_SUITE_P(
    Modes, LifeTextFormat,
    ::testing::Values(LifeTextCase{LifeText::DisplayMode::LIFE_PERCENT, 1.f, 8.f, "12%"},
                      LifeTextCase{LifeText::DisplayMode::LIFE_PERCENT, 250.f, 1300.f, "19%"},
                      LifeTextCase{LifeText::DisplayMode::LIFE_PERCENT, 5.f, 0.f, "0%"},
                      LifeTextCase{LifeText::DisplayMode::LIFE, 250.5f, 1300.f, "250"},
                      LifeTextCase{LifeText::DisplayMode::LIFE, 251.5f, 1300.f, "252"},
                      LifeTextCase{LifeText::DisplayMode::LIFE_AND_TOTAL_LIFE, 250.f, 1300.f, "250/1300"}));

TEST_F(RefreshLifeTest, LifeBarKeepsItsFillOnTheBacksLeftEdge) {
    engine::GameObject& bar = Scene().CreateGameObject("Bar");
    engine::GameObject& back = Scene().CreateGameObject("Back", &bar.GetTransform());
    engine::EnsureRectTransform(back).SetSizeDelta({200.f, 20.f});
    engine::GameObject& fill = Scene().CreateGameObject("Fill", &bar.GetTransform());
    engine::RectTransform& fillRect = engine::EnsureRectTransform(fill);
    LifeBar& lifeBar = bar.AddComponent<LifeBar>();
    // The same fill object is passed twice, as the transform that is moved and as the rectangle
    // that is resized.
    lifeBar.SetParts(&fill.GetTransform(), &fillRect, back.GetComponent<engine::RectTransform>());

    lifeBar.SetLife(25.f, 100.f);
    // A quarter of the 200 wide back is 50. The back's left edge lies at -100, so the fill's
    // centre must be at -100 + 25 = -75 for the left edges to meet.
    EXPECT_EQ(fillRect.GetSize(), glm::vec2(50.f, 20.f));
    EXPECT_EQ(fill.GetTransform().GetLocalPosition(), glm::vec3(-75.f, 0.f, 0.f));
    lifeBar.SetLife(300.f, 100.f);
    // Three times the total is held to the full width, and a full bar is centred on the back
    // again.
    EXPECT_EQ(fillRect.GetSize(), glm::vec2(200.f, 20.f));
    EXPECT_EQ(fill.GetTransform().GetLocalPosition(), glm::vec3(0.f));
}

// Adds a main camera, used for feedbacks that start from a world point, and enters the GAME phase.
// Time is stopped last, so the half second after the phase change still runs at normal speed.
class FeedbackTest : public testing::GameInterfaceScene {
protected:
    FeedbackTest() {
        engine::GameObject& camera = Scene().CreateGameObject("Camera");
        camera.AddComponent<engine::Camera>().SetMain();
        FSMManager::Instance()->ChangePhase(GamePhase::GAME);
        Frames(30);
        // The card choice pauses the game.
        m_Engine.Context().time.SetTimeScale(0.f);
    }

    // Searches the scene anew at each call, so a line that has been destroyed simply no longer
    // appears.
    std::vector<CurrencyLine*> Lines() { return Scene().FindObjectsOfType<CurrencyLine>(); }
};

TEST_F(FeedbackTest, CurrencyLineFliesDuringAPauseAndGoesAfterItsDuration) {
    // The world point straight ahead of the camera is the screen's centre; the target is a share of the
    // container's upper-right corner, which is the screen's.
    CurrencyLine* line =
        UIFeedbacksView::Instance()->PlayCurrencyAnim("coin", 12, true, {0.f, 0.f, 10.f}, {0.1f, 0.1f});
    ASSERT_NE(line, nullptr);
    // The world start is turned into the screen's centre, (270, 480), and the shares of 0.1 put
    // the target at (54, 96).
    EXPECT_EQ(line->GetCountText()->GetText(), "12");
    EXPECT_EQ(line->GetIcon()->GetSprite(), "coin");
    // The flight takes its first step at once.
    EXPECT_NEAR(line->GetTransform().GetPosition().x, 270.f, 1.f);
    EXPECT_NEAR(line->GetTransform().GetPosition().y, 480.f, 1.f);

    Seconds(0.4f);
    ASSERT_EQ(Lines().size(), 1u);
    // After 0.4 s the line is between start and target and drawn larger than its normal size.
    const glm::vec3 halfway = line->GetTransform().GetPosition();
    EXPECT_LT(halfway.x, 270.f);
    EXPECT_GT(halfway.x, 54.f);
    EXPECT_GT(line->GetTransform().GetLocalScale().x, 1.f);

    // 0.75 s have now passed: the line has practically arrived but still exists.
    Seconds(0.35f);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_NEAR(line->GetTransform().GetPosition().x, 54.f, 2.f);
    EXPECT_NEAR(line->GetTransform().GetPosition().y, 96.f, 2.f);
    // At 0.85 s it must be gone, so the flight lasts between 0.75 and 0.85 s. The pointer must not
    // be used from here on.
    Seconds(0.1f);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FeedbackTest, OvershootingFlightCurveStopsAtTheTarget) {
    UIFeedbacksView& view = *UIFeedbacksView::Instance();
    UIFeedbacksView::Settings settings;
    settings.currencyLinePrefab = "CurrencyLine";
    settings.currencyDuration = 1.f;
    // The curve overshoots to 1.6 at half time before settling at 1.
    settings.currencyCurve = engine::Curve({{0.f, 0.f}, {0.5f, 1.6f}, {1.f, 1.f}});
    // Replaces the settings as a whole, so the prefab name has to be given along with the duration
    // and the curve.
    view.SetParts(&Part<engine::RectTransform>("Container"), settings);
    CurrencyLine* line = view.PlayCurrencyAnim("coin", 1, false, {500.f, 900.f, 0.f}, {0.5f, 0.5f});
    ASSERT_NE(line, nullptr);
    // Half of the 1 s flight, where the curve is at 1.6. Followed freely from (500, 900) toward
    // (270, 480), that would reach (132, 228); the line must stop at the target instead.
    Seconds(0.5f);
    EXPECT_NEAR(line->GetTransform().GetPosition().x, 270.f, 1e-2f);
    EXPECT_NEAR(line->GetTransform().GetPosition().y, 480.f, 1e-2f);
}

TEST_F(FeedbackTest, FloatingTextRisesFadesAndGoes) {
    UIFeedbacksView::Instance()->PlayTextFeedback("-12", {1.f, 0.f, 0.f, 1.f}, {100.f, 200.f, 0.f},
                                                  {0.f, 75.f, 0.f});
    std::vector<TextUIFeedback*> texts = Scene().FindObjectsOfType<TextUIFeedback>();
    ASSERT_EQ(texts.size(), 1u);
    TextUIFeedback& text = *texts.front();
    EXPECT_EQ(text.GetText(), "-12");
    EXPECT_EQ(text.GetColor(), glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(text.GetLabel()->GetText(), "-12");

    // Halfway through, the text has moved straight up, somewhere between 200 and 200 + 75. Only
    // the label's alpha has dropped; its red is unchanged.
    Seconds(0.5f);
    const glm::vec3 position = text.GetTransform().GetPosition();
    EXPECT_EQ(position.x, 100.f);
    EXPECT_GT(position.y, 200.f);
    EXPECT_LT(position.y, 275.f);
    const glm::vec4 color = text.GetLabel()->GetColor();
    EXPECT_EQ(glm::vec3(color), glm::vec3(1.f, 0.f, 0.f));
    EXPECT_GT(color.w, 0.f);
    EXPECT_LT(color.w, 1.f);

    // A full second ends the text and destroys it, which leaves the references taken above
    // invalid.
    Seconds(0.5f);
    EXPECT_TRUE(Scene().FindObjectsOfType<TextUIFeedback>(true).empty());
}

TEST_F(RefreshLifeTest, EndViewShowsExactlyOneOutcomeAndItsRewards) {
    EndView& end = *EndView::Instance();
    end.EnableRewardPanel(true);
    CurrencyLine* reward = end.RegisterReward(GameCurrencyType::Soft, 150);
    // Panel, reward and button are set before Init and Show, and the checks below expect them to
    // survive both.
    end.EnableContinueButton(false);
    end.Init(true);
    end.Show();
    Frames(30);
    EXPECT_TRUE(Find("Win").IsActiveInHierarchy());
    EXPECT_FALSE(Find("Fail").IsActiveInHierarchy());
    EXPECT_FALSE(Find("ContinueButton").IsActiveInHierarchy());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetCountText()->GetText(), "150");
    // The returned line has to hang under the reward list, not merely exist somewhere in the
    // scene.
    EXPECT_TRUE(reward->GetTransform().IsChildOf(Find("Rewards").GetTransform()));

    // Switching the outcome takes effect at once, without a frame in between, and must turn the
    // other side off.
    end.Init(false);
    EXPECT_FALSE(Find("Win").IsActiveInHierarchy());
    EXPECT_TRUE(Find("Fail").IsActiveInHierarchy());
}

TEST_F(RefreshLifeTest, CurrencyCounterPositionIsAShareOfTheScreen) {
    CurrencyView& view = *CurrencyView::Instance();
    view.Show();
    Frames(1);
    view.SetILC("1.2K");
    EXPECT_EQ(Part<engine::TextLabel>("ILCText").GetText(), "1.2K");
    const glm::vec3 text = Find("ILCText").GetTransform().GetPosition();
    // The position is divided by the screen's width and height, giving shares of it instead of
    // pixels.
    EXPECT_EQ(view.GetILCScreenPos(), glm::vec2(text.x / 540.f, text.y / 960.f));
    // Only the region is checked, the right half and the top tenth, so the layout can shift a
    // little without breaking the test.
    EXPECT_GT(view.GetSCScreenPos().x, 0.5f);
    EXPECT_GT(view.GetSCScreenPos().y, 0.9f);
    view.EnableSC(false);
    // Looks at the object's own switch, which does not depend on whether its parents are active.
    EXPECT_FALSE(Find("SC").IsActiveSelf());
}

TEST_F(RefreshLifeTest, RerollButtonFollowsThePriceAndAffordability) {
    ProgressionView& view = *ProgressionView::Instance();
    FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    Frames(30);
    // The caller supplies both the affordability and the finished price text. The price is shown
    // either way, and only the flag decides whether the button can be pressed.
    view.RefreshRerollButton(false, "12");
    EXPECT_EQ(Part<engine::TextLabel>("RerollPrice").GetText(), "12");
    EXPECT_FALSE(Part<engine::Button>("RerollButton").IsInteractable());
    view.RefreshRerollButton(true, "12");
    EXPECT_TRUE(Part<engine::Button>("RerollButton").IsInteractable());
    view.SetWaveText("Wave 2/10");
    view.SetWaveFill(0.5f);
    EXPECT_EQ(Part<engine::TextLabel>("WaveText").GetText(), "Wave 2/10");
    EXPECT_EQ(Part<engine::Image>("WaveFill").GetFillAmount(), 0.5f);
    view.EnableWaveContainer(false);
    EXPECT_FALSE(Find("WaveContainer").IsActiveSelf());
}

TEST_F(RefreshLifeTest, FloatingTextsAndCoinFlightsAreDrawnUnderTheHudAndEveryScreen) {
    // Siblings under the canvas are drawn in order, so an earlier view lies under a later one.
    const std::vector<engine::Transform*>& views =
        Find("UIFeedbacksView").GetTransform().GetParent()->GetChildren();
    // Gives the view's place among its siblings. An unknown name yields the end index, which would
    // satisfy the comparison below, so the check inside is what reports it.
    const auto drawnAt = [&views](const std::string& _Name) {
        const auto found = std::find_if(views.begin(), views.end(), [&_Name](const engine::Transform* _View) {
            return _View->GetGameObject().GetName() == _Name;
        });
        EXPECT_NE(found, views.end()) << _Name;
        return found - views.begin();
    };
    for (const char* above : {"ProgressionView", "CurrencyView", "CardChoiceView", "EndView", "InfoPopup"}) {
        EXPECT_LT(drawnAt("UIFeedbacksView"), drawnAt(above)) << above;
    }
}

} // namespace
} // namespace game
