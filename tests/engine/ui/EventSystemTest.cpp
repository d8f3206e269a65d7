/*
 * Drives the UI with simulated pointer input and checks which element reacts. The test canvas
 * shows two reference units per screen pixel, so offsets and sizes given to AddElement are halved
 * when compared with tap points. Taps, or pointer states followed by a stepped frame, go through
 * the event system to buttons, toggles and sliders, whose callbacks record clicks or values in
 * variables owned by the test. One test compares the raycast directly with a scan of the drawn
 * graphics, and another covers the alpha that nested groups pass down.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

/// A button with an image, counting its clicks.
struct CountedButton {
    GameObject* object = nullptr;
    int clicks = 0;
};

class EventSystemTest : public ::testing::Test {
protected:
    // m_Ui is declared before m_Canvas and so is built first; swapping the two members would call
    // AddCanvas on an object not yet constructed.
    EventSystemTest() : m_Canvas(m_Ui.AddCanvas()) {}

    /// A 200×200 reference-unit button (100×100 pixels) centred on the screen point (270, 480) plus the
    /// offset.
    GameObject& AddButton(const std::string& _Name, GameObject& _Parent, int& _Clicks,
                          const glm::vec2& _Offset = glm::vec2(0.f)) {
        GameObject& object = m_Ui.AddElement(_Name, _Parent, {200.f, 200.f}, _Offset);
        object.AddComponent<Image>();
        // The callback keeps a reference to the caller's counter, so that counter must outlive
        // every click on the button.
        object.AddComponent<Button>().onClick.Join(
            Callback<>::Make(&_Clicks, &m_Handler, [&_Clicks] { ++_Clicks; }));
        return object;
    }

    static constexpr glm::vec2 c_Centre{270.f, 480.f};
    testing::UiTestScene m_Ui;
    GameObject& m_Canvas;
    int m_Handler = 0;
};

TEST_F(EventSystemTest, PressReachesTheTopmostElementOnly) {
    int below = 0;
    int above = 0;
    AddButton("Below", m_Canvas, below);
    AddButton("Above", m_Canvas, above);
    // Both buttons cover the same square, so only sibling order decides: "Above" was added last
    // and takes the press.
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);

    // Outside both: nobody is clicked.
    m_Ui.Tap({10.f, 10.f});
    // The sum is still the 1 from the first tap, so this one added nothing.
    EXPECT_EQ(above + below, 1);
}

TEST_F(EventSystemTest, GroupThatBlocksNothingLetsThePressThrough) {
    int below = 0;
    int above = 0;
    AddButton("Below", m_Canvas, below);
    GameObject& overlay = m_Ui.AddElement("Overlay", m_Canvas, {1080.f, 1920.f});
    // The setting reaches the group's descendants: "Above" is drawn on top, yet the press passes
    // it and lands on "Below".
    overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    AddButton("Above", overlay, above);
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
}

TEST_F(EventSystemTest, ElementUnderANonInteractableGroupCatchesButDoesNotReact) {
    int below = 0;
    int above = 0;
    AddButton("Below", m_Canvas, below);
    GameObject& panel = m_Ui.AddElement("Panel", m_Canvas, {1080.f, 1920.f});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    GameObject& button = AddButton("Above", panel, above);
    // The button's own setting was never touched; the answer comes from the group on its parent.
    EXPECT_FALSE(button.GetComponent<Button>()->IsInteractable());
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(above, 0);
    // Unlike a group that doesn't block raycasts, this one still lets its button take the hit, so
    // the press is swallowed and doesn't fall through to "Below".
    EXPECT_EQ(below, 0);

    group.SetInteractable(true);
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, LaterCanvasLiesOnTopAndTextsDoNotCatchRays) {
    int low = 0;
    int high = 0;
    GameObject& top = m_Ui.AddCanvas(5);
    AddButton("High", top, high);
    AddButton("Low", m_Canvas, low);
    // The label covers the whole canvas and is added after "High", so it would take the tap if
    // texts caught rays.
    m_Ui.AddElement("Label", top, {1080.f, 1920.f}).AddComponent<TextLabel>().SetText("over everything");
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(EventSystemTest, TheTopmostHitIsTheLastCatchingGraphicInDrawingOrder) {
    // Children lie over their parent, later siblings over earlier ones (with their children), and a
    // switched-off branch or a graphic that catches nothing is passed over: the answer is the one a scan
    // of every graphic in drawing order gives, at points that each land on another element.
    GameObject& panel = m_Ui.AddElement("Panel", m_Canvas, {600.f, 600.f});
    panel.AddComponent<Image>();
    GameObject& left = m_Ui.AddElement("Left", panel, {200.f, 200.f}, {-200.f, 0.f});
    left.AddComponent<Image>();
    GameObject& leftChild = m_Ui.AddElement("LeftChild", left, {100.f, 100.f});
    leftChild.AddComponent<Image>();
    GameObject& hidden = m_Ui.AddElement("Hidden", panel, {600.f, 600.f});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    GameObject& right = m_Ui.AddElement("Right", panel, {200.f, 200.f}, {200.f, 0.f});
    right.AddComponent<Image>().SetRaycastTarget(false);
    GameObject& overRight = m_Ui.AddElement("OverRight", m_Canvas, {100.f, 100.f}, {250.f, 0.f});
    overRight.AddComponent<Image>();

    // In pixels around x 270, Panel spans 120 to 420, Left 120 to 220, LeftChild 145 to 195, Right
    // 320 to 420 and OverRight 370 to 420. The points at x 270, 170, 200, 350 and 395 therefore
    // land on Panel, LeftChild, Left, Panel (through Right, which is no raycast target) and
    // OverRight; the last point misses everything.
    const std::vector<glm::vec2> points{c_Centre,
                                        c_Centre + glm::vec2(-100.f, 0.f),
                                        c_Centre + glm::vec2(-70.f, 0.f),
                                        c_Centre + glm::vec2(80.f, 0.f),
                                        c_Centre + glm::vec2(125.f, 0.f),
                                        {10.f, 10.f}};
    const std::vector<const GameObject*> expected{&panel, &leftChild, &left, &panel, &overRight, nullptr};
    for (size_t i = 0; i < points.size(); ++i) {
        const Graphic* scanned = nullptr;
        for (const Graphic* graphic : GraphicsInDrawOrder()) {
            // Later graphics are drawn on top, so each match replaces the one before and the last
            // one left is the topmost.
            scanned = graphic->CatchesRayAt(points[i]) ? graphic : scanned;
        }
        const Graphic* hit = EventSystem::RaycastTopmost(points[i]);
        EXPECT_EQ(hit, scanned) << "point " << i;
        EXPECT_EQ(hit != nullptr ? &hit->GetGameObject() : nullptr, expected[i]) << "point " << i;
    }
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnThePressedElement) {
    int left = 0;
    int right = 0;
    AddButton("Left", m_Canvas, left, {-300.f, 0.f});
    AddButton("Right", m_Canvas, right, {300.f, 0.f});
    Input& input = m_Ui.GetEngine().Context().input;
    // Offsets of 300 units are 150 pixels, which puts the button centres at x 120 and 420. The
    // frame after each pointer state lets the event system see the press on one button and the
    // release on the other as separate steps.
    input.SetPointer(true, {120.f, 480.f});
    m_Ui.GetEngine().StepFrames(1);
    input.SetPointer(false, {420.f, 480.f});
    m_Ui.GetEngine().StepFrames(1);
    EXPECT_EQ(left + right, 0);
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndShowsItsMark) {
    GameObject& object = m_Ui.AddElement("Toggle", m_Canvas, {200.f, 200.f});
    object.AddComponent<Image>();
    GameObject& mark = m_Ui.AddElement("Mark", object, {50.f, 50.f});
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetMark(&mark);
    std::vector<bool> values;
    toggle.onValueChanged.Join(
        Callback<bool>::Make(&values, &m_Handler, [&values](bool _On) { values.push_back(_On); }));
    // Checked before any tap: the toggle starts off, and its mark is already hidden to match.
    EXPECT_FALSE(mark.IsActiveSelf());
    m_Ui.Tap(c_Centre);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.IsActiveSelf());
    // The toggle is already on, so this raises nothing; the next tap turns it off, which leaves
    // just true and false in the list.
    toggle.SetIsOn(true);
    m_Ui.Tap(c_Centre);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

TEST(CanvasGroup, NestedAlphasMultiply) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    GameObject& outer = ui.AddElement("Outer", canvas, {10.f, 10.f});
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = ui.AddElement("Inner", outer, {10.f, 10.f});
    inner.AddComponent<CanvasGroup>().SetAlpha(0.4f);
    Image& image = inner.AddComponent<Image>();
    image.SetColor({1.f, 1.f, 1.f, 0.5f});
    // The image's own alpha is multiplied by that of both groups: 0.5 * 0.4 * 0.5 = 0.1. With the
    // outer group disabled its factor drops out, giving 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image.GetDrawAlpha(), 0.1f);
    outer.GetComponent<CanvasGroup>()->SetEnabled(false);
    EXPECT_FLOAT_EQ(image.GetDrawAlpha(), 0.2f);
}

/// A slider 400 reference units wide (200 pixels, from x 170 to 370) in steps of a tenth, with a fill and
/// a knob.
class SliderTest : public EventSystemTest {
protected:
    // The fill and the knob are created under m_Object, so m_Object must stay declared before
    // them.
    SliderTest()
        : m_Object(m_Ui.AddElement("Slider", m_Canvas, {400.f, 100.f})),
          m_Fill(m_Ui.AddElement("Fill", m_Object, {400.f, 100.f})),
          m_Knob(m_Ui.AddElement("Knob", m_Object, {50.f, 50.f})) {
        m_Object.AddComponent<Image>();
        m_Fill.AddComponent<Image>().SetFill(ImageFill::Horizontal);
        Slider& slider = m_Object.AddComponent<Slider>();
        slider.SetSteps(10);
        slider.SetFill(m_Fill.GetComponent<Image>());
        slider.SetHandle(m_Knob.GetComponent<RectTransform>());
        slider.onValueChanged.Join(Callback<float>::Make(
            &m_Values, &m_Handler, [this](float _Value) { m_Values.push_back(_Value); }));
        m_Slider = Ref<Slider>(&slider);
    }

    // Puts the pointer down at the point for one frame. Calls in a row without Release form one
    // continuous press, which is how the tests drag.
    void Hold(const glm::vec2& _Point) {
        m_Ui.GetEngine().Context().input.SetPointer(true, _Point);
        m_Ui.GetEngine().StepFrames(1);
    }
    void Release(const glm::vec2& _Point) {
        m_Ui.GetEngine().Context().input.SetPointer(false, _Point);
        m_Ui.GetEngine().StepFrames(1);
    }

    GameObject& m_Object;
    GameObject& m_Fill;
    GameObject& m_Knob;
    Ref<Slider> m_Slider;
    std::vector<float> m_Values;
};

TEST_F(SliderTest, APressSetsTheValueWhereItLandsAndADragCarriesItToTheEnds) {
    ASSERT_TRUE(m_Slider);
    // (220 - 170) / 200 is 0.25, or 2.5 of the ten steps, and the half rounds up to 3.
    m_Ui.Tap({220.f, 480.f}); // a quarter of the width, onto the nearest tenth
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.3f);
    EXPECT_FLOAT_EQ(m_Fill.GetComponent<Image>()->GetFillAmount(), 0.3f);
    // The knob is placed by its anchor, a fraction of the slider's width, so it needs no pixel
    // position.
    EXPECT_FLOAT_EQ(m_Knob.GetComponent<RectTransform>()->GetAnchorMin().x, 0.3f);

    // Down on the slider, then the pointer moves beyond its right end and back past its left end: the
    // value follows it outside the element, held at the ends, and stays where the press ended.
    Hold({270.f, 480.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.5f);
    // Unclamped this would be (500 - 170) / 200 = 1.65. The point is also above the slider, so
    // during a drag only x counts.
    Hold({500.f, 600.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 1.f);
    Hold({170.f, 480.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.f) << "the left edge is 0";
    Release({10.f, 10.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.f);
    // At x 360 the value would be near the top of the range if this press counted, so an unchanged
    // 0 shows that it was ignored.
    Hold({360.f, 10.f}); // a press that went down elsewhere moves nothing
    Release({360.f, 10.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.f);
    // Each change raised once: moves within one step raise nothing.
    EXPECT_EQ(m_Values, (std::vector<float>{0.3f, 0.5f, 1.f, 0.f}));
}

TEST_F(SliderTest, ASwitchedOffSliderKeepsItsValueAndSetValueKeepsTheRange) {
    ASSERT_TRUE(m_Slider);
    m_Slider->SetInteractable(false);
    m_Ui.Tap({370.f, 480.f});
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.f);
    // Being non-interactable stops the pointer but not code. 1.7 is clamped to 1, and the false
    // argument suppresses the notice, so 1 is absent from the list below.
    m_Slider->SetValue(1.7f, false);
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 1.f);
    // NaN fails every ordered comparison, so a clamp built on comparisons alone may let it
    // through; here it must become 0. That is a change from 1 and so the first value raised.
    m_Slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.f);
    // 0.66 is 6.6 steps, which rounds to 7: values set by code snap just as pressed ones do.
    m_Slider->SetValue(0.66f);
    EXPECT_FLOAT_EQ(m_Slider->GetValue(), 0.7f);
    EXPECT_EQ(m_Values, (std::vector<float>{0.f, 0.7f})) << "only a change with notice is raised";
}

} // namespace
} // namespace engine
