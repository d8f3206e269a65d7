/*
 * Tests the show and hide behaviour that View gives its derived classes, using a bare TestView on
 * a small canvas. The fixture puts a large button underneath the view and one inside it, so click
 * counts tell which layer received a tap, and further counters record the show, hide and finished
 * events. Each test steps frames by hand and compares the view's state, its canvas group and the
 * counters at chosen moments of the fade.
 */
#include "game/ui/View.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include "engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

namespace game {
namespace {

/// A full-screen view with one button in its middle.
class TestView : public View<TestView> {
public:
    using View::View;
};

class ViewTest : public ::testing::Test {
protected:
    // Under is added before View, so it lies below. The group is on the object before TestView
    // joins it, and the three events are reached through the type, not through the object.
    ViewTest() {
        engine::GameObject& canvas = m_Ui.AddCanvas();
        // The button underneath catches what the view lets through.
        engine::GameObject& under = m_Ui.AddElement("Under", canvas, {2000.f, 2000.f});
        under.AddComponent<engine::Image>();
        under.AddComponent<engine::Button>().onClick.Join(Counter(m_UnderClicks));

        engine::GameObject& object = m_Ui.AddElement("View", canvas, {1080.f, 1920.f});
        m_Group = &object.AddComponent<engine::CanvasGroup>();
        engine::GameObject& button = m_Ui.AddElement("Button", object, {200.f, 200.f});
        button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().onClick.Join(Counter(m_ViewClicks));
        m_View = &object.AddComponent<TestView>();
        TestView::onShow().Join(Counter(m_Shown));
        TestView::onHide().Join(Counter(m_Hidden));
        TestView::onTransitionFinished().Join(Counter(m_Finished));
    }

    // The callback holds a reference to the counter, so it must be given a member that lives as
    // long as the fixture, not a local.
    engine::Callback<> Counter(int& _Count) {
        return engine::Callback<>::Make(&_Count, &m_Ui, [&_Count] { ++_Count; });
    }

    void Frames(int _Count) { m_Ui.GetEngine().StepFrames(_Count); }
    bool Active() const { return m_View->GetGameObject().IsActiveSelf(); }

    engine::testing::UiTestScene m_Ui;
    engine::CanvasGroup* m_Group = nullptr;
    TestView* m_View = nullptr;
    int m_ViewClicks = 0;
    int m_UnderClicks = 0;
    int m_Shown = 0;
    int m_Hidden = 0;
    int m_Finished = 0;
};

TEST_F(ViewTest, StartsHiddenTransparentAndInactive) {
    EXPECT_FALSE(m_View->IsVisible());
    EXPECT_FALSE(Active());
    EXPECT_EQ(m_Group->GetAlpha(), 0.f);
    EXPECT_FALSE(m_Group->IsInteractable());
    EXPECT_FALSE(m_Group->BlocksRaycasts());
    EXPECT_EQ(TestView::Instance(), m_View);
}

TEST_F(ViewTest, FadesInOverItsDurationAndTellsWhenDone) {
    m_View->Show();
    EXPECT_TRUE(Active());
    EXPECT_EQ(m_Shown, 1);
    // The alpha is near the middle after 9 frames and full after 20. The wide bounds leave room
    // for the curve's shape and exact timing.
    Frames(9);
    EXPECT_GT(m_Group->GetAlpha(), 0.3f);
    EXPECT_LT(m_Group->GetAlpha(), 0.7f);
    EXPECT_EQ(m_Finished, 0);
    Frames(11);
    EXPECT_EQ(m_Group->GetAlpha(), 1.f);
    EXPECT_EQ(m_Finished, 1);
    EXPECT_TRUE(m_Group->IsInteractable());

    // Showing a visible view changes nothing but still tells the listeners.
    m_View->Show();
    Frames(30);
    EXPECT_EQ(m_Shown, 2);
    EXPECT_EQ(m_Finished, 1);
}

TEST_F(ViewTest, HiddenMidFadeInEndsHiddenTransparentAndInactive) {
    m_View->Show();
    Frames(6);
    // IsVisible turns false at once, while the object goes inactive only when the fade has ended.
    // The 40 frames also give the cut-off fade-in time to interfere if it were still running.
    m_View->Hide();
    EXPECT_FALSE(m_View->IsVisible());
    EXPECT_EQ(m_Hidden, 1);
    Frames(40);
    EXPECT_FALSE(m_View->IsVisible());
    EXPECT_EQ(m_Group->GetAlpha(), 0.f);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(m_Group->IsInteractable());
    EXPECT_FALSE(m_Group->BlocksRaycasts());
}

TEST_F(ViewTest, FadesOnRealTimeWhileTheGameIsPaused) {
    // With a time scale of 0 scaled time stands still, so a fade that used it would never end.
    m_Ui.GetEngine().Context().time.SetTimeScale(0.f);
    m_View->Show();
    Frames(20);
    EXPECT_EQ(m_Group->GetAlpha(), 1.f);
    EXPECT_EQ(m_Finished, 1);
    m_View->Hide();
    Frames(20);
    EXPECT_FALSE(Active());
    EXPECT_EQ(m_Finished, 2);
}

TEST_F(ViewTest, PressableDuringFadeInButNotDuringFadeOut) {
    constexpr glm::vec2 c_Centre{270.f, 480.f};
    m_View->Show();
    Frames(1);
    // Still at the start of the fade, as the alpha below 1 confirms, yet the view already takes
    // the press and shields the button below.
    m_Ui.Tap(c_Centre);
    EXPECT_LT(m_Group->GetAlpha(), 1.f);
    EXPECT_EQ(m_ViewClicks, 1);
    EXPECT_EQ(m_UnderClicks, 0);

    Frames(30);
    m_View->Hide();
    // Tapped with no frames stepped after Hide, so the view has to stop catching presses
    // immediately, not at the end of the fade.
    m_Ui.Tap(c_Centre);
    EXPECT_GT(m_Group->GetAlpha(), 0.f);
    EXPECT_EQ(m_ViewClicks, 1);
    // The fading view no longer catches the press: it reaches what lies below.
    EXPECT_EQ(m_UnderClicks, 1);
}

TEST_F(ViewTest, HidingAHiddenViewOnlyTellsTheListeners) {
    m_View->Hide();
    Frames(30);
    EXPECT_EQ(m_Hidden, 1);
    // No transition runs, so the finished event must stay silent even after 30 frames.
    EXPECT_EQ(m_Finished, 0);
    EXPECT_FALSE(Active());
}

} // namespace
} // namespace game
