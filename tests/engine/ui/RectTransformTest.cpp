/*
 * Checks UI geometry with worked numbers: the canvas scale for a screen size, the world rectangles
 * that anchors, pivots and size deltas produce, and the sizes and places set by layout groups and
 * fitters. Most tests build a 540x960 screen against a 1080x1920 reference, so one unit is half a
 * pixel. World rectangles and positions are in pixels, while sizes, anchored positions and local
 * positions are in units. Layout results are read after RefreshLayout or a stepped frame, since
 * these apply the groups and the canvas scale.
 */
#include "UiTestScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

// Compares within a thousandth, because the values pass through scaling and may carry rounding
// errors.
void ExpectRect(const Rect& _Actual, const glm::vec2& _Min, const glm::vec2& _Size) {
    EXPECT_NEAR(_Actual.min.x, _Min.x, 1e-3f);
    EXPECT_NEAR(_Actual.min.y, _Min.y, 1e-3f);
    EXPECT_NEAR(_Actual.size.x, _Size.x, 1e-3f);
    EXPECT_NEAR(_Actual.size.y, _Size.y, 1e-3f);
}

struct ScaleCase {
    int width;
    int height;
    // Weight between the two ratios: 0 follows the width alone, 1 the height alone.
    float match;
    float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ScaleCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const ScaleCase& _Case, std::ostream* _Out) {
    *_Out << _Case.width << "x" << _Case.height << " match " << _Case.match;
}

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, FollowsTheMatchRule) {
    const ScaleCase& scaleCase = GetParam();
    EXPECT_NEAR(
        Canvas::ScaleFactorFor({scaleCase.width, scaleCase.height}, {1080.f, 1920.f}, scaleCase.match),
        scaleCase.scale, 1e-4f);
}

// For 1080x960 the width ratio is 1 and the height ratio 0.5. Halfway between their base-2
// logarithms, 0 and -1, is -0.5, and 2 to that power is 0.7071. A size of zero has no finite
// logarithm, so the last case needs special handling.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{540, 960, 0.5f, 0.5f}, ScaleCase{1080, 1920, 0.f, 1.f},
                                           // A wide window: width alone, height alone, and their log blend.
                                           ScaleCase{1080, 960, 0.f, 1.f}, ScaleCase{1080, 960, 1.f, 0.5f},
                                           ScaleCase{1080, 960, 0.5f, 0.70710678f},
                                           // A minimised window still gives a finite scale.
                                           ScaleCase{0, 0, 0.5f, 0.00069053f}));

TEST(RectTransform, OverlayCanvasWorldRectsAreScreenPixels) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    canvas.GetComponent<Canvas>()->RefreshLayout();
    ExpectRect(canvas.GetComponent<RectTransform>()->GetWorldRect(), {0.f, 0.f}, {540.f, 960.f});

    // 200×100 reference units at the upper-right corner, pivot at its own upper-right, 20 units in.
    GameObject& corner = ui.AddElement("Corner", canvas, {200.f, 100.f});
    RectTransform& rect = *corner.GetComponent<RectTransform>();
    rect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect.SetPivot({1.f, 1.f});
    rect.SetAnchoredPosition({-20.f, -20.f});
    // The canvas corner is at (540, 960). Twenty units in is 10 pixels, so the element's
    // upper-right corner is at (530, 950); taking off its 100x50 pixels gives (430, 900).
    ExpectRect(rect.GetWorldRect(), {430.f, 900.f}, {100.f, 50.f});
    // The transform's position is the pivot, here the element's upper-right corner, and not its
    // centre.
    EXPECT_NEAR(corner.GetTransform().GetPosition().x, 530.f, 1e-3f);
    EXPECT_NEAR(rect.GetWorldCorner(2).y, 950.f, 1e-3f);

    // A stretched child fills its parent less the size delta.
    GameObject& fill = ui.AddElement("Fill", corner, {-20.f, -20.f});
    fill.GetComponent<RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    fill.GetComponent<RectTransform>()->SetAnchoredPosition({0.f, 0.f});
    // The parent measures 100x50 pixels. A delta of -20 units takes 10 pixels off each dimension,
    // split evenly between opposite sides, hence 5 pixels in from (430, 900).
    ExpectRect(fill.GetComponent<RectTransform>()->GetWorldRect(), {435.f, 905.f}, {90.f, 40.f});
}

TEST(RectTransform, KeepsAnchoredPositionsWhenTheScreenChanges) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    GameObject& corner = ui.AddElement("Corner", canvas, {100.f, 100.f});
    RectTransform& rect = *corner.GetComponent<RectTransform>();
    rect.SetAnchors({1.f, 0.f}, {1.f, 0.f});
    rect.SetAnchoredPosition({-50.f, 50.f});

    // Doubling the screen raises the scale from 0.5 to 1; the canvas picks this up in the next
    // frame.
    ui.GetEngine().Context().screen = {1080, 1920};
    ui.GetEngine().StepFrames(1);
    EXPECT_EQ(rect.GetAnchoredPosition(), glm::vec2(-50.f, 50.f));
    // The pivot is 50 pixels left of x 1080 and 50 above the bottom, and half the size of 100
    // reaches from there to (980, 0).
    ExpectRect(rect.GetWorldRect(), {980.f, 0.f}, {100.f, 100.f});
}

TEST(RectTransform, MovingTheTransformMovesTheElement) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    // The canvas must have its scale before a world position is set, because that position is
    // converted to units with it.
    canvas.GetComponent<Canvas>()->RefreshLayout();
    GameObject& element = ui.AddElement("Element", canvas, {100.f, 100.f});
    element.GetTransform().SetPosition({100.f, 200.f, 0.f});
    ExpectRect(element.GetComponent<RectTransform>()->GetWorldRect(), {75.f, 175.f}, {50.f, 50.f});
    // From the canvas centre (270, 480) the point is (-170, -280) pixels away, which at half a
    // pixel per unit is (-340, -560) units.
    EXPECT_EQ(element.GetComponent<RectTransform>()->GetAnchoredPosition(), glm::vec2(-340.f, -560.f));
}

TEST(LayoutGroup, LinesUpActiveChildrenWithPaddingAndSpacing) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    GameObject& row = ui.AddElement("Row", canvas, {400.f, 100.f});
    auto& horizontal = row.AddComponent<HorizontalLayoutGroup>();
    horizontal.SetPadding({10.f, 0.f, 0.f, 0.f});
    horizontal.SetSpacing(5.f);
    horizontal.SetAlignment({{0.f, 0.5f}});
    GameObject& first = ui.AddElement("First", row, {50.f, 40.f});
    // Being inactive, this element must take neither its 80 units nor a gap; otherwise "Second"
    // would sit further right.
    ui.AddElement("Hidden", row, {80.f, 40.f}).SetActive(false);
    GameObject& second = ui.AddElement("Second", row, {30.f, 60.f});
    canvas.GetComponent<Canvas>()->RefreshLayout();

    // Row's local rect runs from -200 to 200 in x and -50 to 50 in y.
    const Rect firstRect = first.GetComponent<RectTransform>()->GetLocalRect();
    // Adding the rectangle's minimum to the local position gives the left edge: -200 plus the
    // padding of 10.
    EXPECT_NEAR(first.GetTransform().GetLocalPosition().x + firstRect.min.x, -190.f, 1e-3f);
    EXPECT_NEAR(first.GetTransform().GetLocalPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(second.GetTransform().GetLocalPosition().x, -190.f + 50.f + 5.f + 15.f, 1e-3f);
    // Widths and gaps add up along the row to 95; across it the tallest active child, 60, decides.
    EXPECT_EQ(horizontal.GetPreferredSize(), glm::vec2(10.f + 50.f + 5.f + 30.f, 60.f));
}

TEST(LayoutGroup, ColumnRunsFromTheTopAndFitterSizesToIt) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    GameObject& column = ui.AddElement("Column", canvas, {10.f, 10.f});
    auto& vertical = column.AddComponent<VerticalLayoutGroup>();
    vertical.SetSpacing(10.f);
    vertical.SetPadding({0.f, 0.f, 4.f, 6.f});
    vertical.SetStretchAcross(true);
    // Only the height is fitted, so the width stays at 10 and the stretched children shrink from
    // 20 to match it.
    column.AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    GameObject& top = ui.AddElement("Top", column, {20.f, 30.f});
    GameObject& bottom = ui.AddElement("Bottom", column, {20.f, 50.f});
    canvas.GetComponent<Canvas>()->RefreshLayout();

    EXPECT_EQ(column.GetComponent<RectTransform>()->GetSize(),
              glm::vec2(10.f, 4.f + 30.f + 10.f + 50.f + 6.f));
    // The column is 100 high around its centre: the top child's upper edge sits 4 below 50.
    const RectTransform& topRect = *top.GetComponent<RectTransform>();
    EXPECT_NEAR(top.GetTransform().GetLocalPosition().y + topRect.GetLocalRect().Max().y, 46.f, 1e-3f);
    // Below the top child's upper edge come its height of 30, the gap of 10 and half of this
    // child's 50, which puts its centre at -19.
    EXPECT_NEAR(bottom.GetTransform().GetLocalPosition().y, 46.f - 30.f - 10.f - 25.f, 1e-3f);
    EXPECT_EQ(topRect.GetSize().x, 10.f);
}

TEST(ContentSizeFitter, SizesATextLabelWithTheContextMeasure) {
    testing::UiTestScene ui;
    GameObject& canvas = ui.AddCanvas();
    GameObject& label = ui.AddElement("Label", canvas, {1.f, 1.f});
    label.AddComponent<TextLabel>().SetText("<color=red>abc</color>\nde");
    label.AddComponent<ContentSizeFitter>().SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    TextLabel::SetMeasure([](const TextLabel& _Label) {
        return glm::vec2(static_cast<float>(_Label.GetPlainText().size()) * 10.f, 20.f);
    });
    canvas.GetComponent<Canvas>()->RefreshLayout();
    // Without its tags the text is "abc", a line break and "de", which makes 6 characters at 10
    // each.
    EXPECT_EQ(label.GetComponent<RectTransform>()->GetSize(), glm::vec2(60.f, 20.f));

    // An empty function brings back the built-in estimate, which works by line: the longest has 3
    // characters at 0.55 of the font size, and 2 lines take 1.2 each. The label itself hasn't
    // changed, yet the refresh must measure it again.
    TextLabel::SetMeasure({});
    canvas.GetComponent<Canvas>()->RefreshLayout();
    const float fontSize = label.GetComponent<TextLabel>()->GetFontSize();
    EXPECT_EQ(label.GetComponent<RectTransform>()->GetSize(),
              glm::vec2(3.f * fontSize * 0.55f, 2.f * fontSize * 1.2f));
}

} // namespace
} // namespace engine
