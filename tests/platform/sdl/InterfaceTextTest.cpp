// Where a label's coloured runs land in its rectangle, with a font whose every character is 0.5 of the
// size wide and whose lines are 1.25 of the size high.
#include "platform/sdl/InterfaceText.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

glm::vec2 EvenFont(const std::string& _Text, float _PixelSize) {
    return {static_cast<float>(_Text.size()) * _PixelSize * 0.5f, _PixelSize * 1.25f};
}

class LabelPlacing : public ::testing::Test {
protected:
    // The scene must be loaded before GetScene() is used, and an empty builder is enough for that.
    // The label's alpha of 0.8 differs from 1 so that the tests can tell whether it is multiplied
    // with the group's.
    LabelPlacing() {
        m_Engine.Context().scenes.Register("Text", [](engine::Scene&) {});
        m_Engine.Context().LoadSceneNow("Text");
        m_Label = &m_Engine.GetScene()->CreateGameObject("Label").AddComponent<engine::TextLabel>();
        m_Label->SetColor({1.f, 1.f, 1.f, 0.8f});
    }

    // Reuses the one label, so each call replaces the text and alignment of the last. The alpha is
    // the group's, and the pixel size is always 20.
    std::vector<PlacedRun> Place(const std::string& _Text, engine::TextAlignment _Alignment,
                                 float _Alpha = 1.f) {
        m_Label->SetText(_Text);
        m_Label->SetAlignment(_Alignment);
        return PlaceLabelText(*m_Label, m_Rect, 20.f, _Alpha, EvenFont);
    }

    engine::Engine m_Engine;
    engine::TextLabel* m_Label = nullptr;
    // Spans x 100 to 400 and y 200 to 300, so its centre is (250, 250).
    const engine::Rect m_Rect{{100.f, 200.f}, {300.f, 100.f}};
};

struct AlignmentCase {
    engine::TextAlignment alignment;
    float x;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class LabelAlignment : public LabelPlacing, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, PlacesTheLineByTheAlignmentAndCentresItVertically) {
    // "Wave 3" is 60 pixels wide and 25 high.
    const std::vector<PlacedRun> runs = Place("Wave 3", GetParam().alignment);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].bottomLeft.x, GetParam().x);
    EXPECT_FLOAT_EQ(runs[0].bottomLeft.y, 250.f - 12.5f);
}

// The line's left edge for a width of 60: 100 at the left, 220 centred and 340 at the right.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignmentCase{engine::TextAlignment::Left, 100.f},
                                           AlignmentCase{engine::TextAlignment::Center, 250.f - 30.f},
                                           AlignmentCase{engine::TextAlignment::Right, 400.f - 60.f}));

TEST_F(LabelPlacing, ColouredRunsFollowEachOtherInTheirColoursAndFadeWithTheGroup) {
    const std::vector<PlacedRun> runs =
        Place("Deals <color=#FF0000>120</color> damage", engine::TextAlignment::Left, 0.5f);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "120");
    // "Deals " is 6 characters of 10 pixels, so the number starts at 160. With its 3 characters
    // the last run starts at 190; the markup itself takes up no width.
    EXPECT_FLOAT_EQ(runs[1].bottomLeft.x, 100.f + 6.f * 10.f);
    EXPECT_FLOAT_EQ(runs[2].bottomLeft.x, 100.f + 9.f * 10.f);
    EXPECT_EQ(runs[1].bottomLeft.y, runs[0].bottomLeft.y);
    EXPECT_EQ(runs[1].color, glm::vec4(1.f, 0.f, 0.f, 0.8f * 0.5f)) << "the run's colour, the label's alpha";
    EXPECT_EQ(runs[0].color, glm::vec4(1.f, 1.f, 1.f, 0.8f * 0.5f));
}

TEST_F(LabelPlacing, LinesStackDownwardsAsOneCentredBlock) {
    const std::vector<PlacedRun> runs =
        Place("Victory\n<color=yellow>+40</color> coins", engine::TextAlignment::Center);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Victory");
    // Two lines of 25 make a block of 50 from y 225 to 275, so the first line's bottom is at 250
    // and the second's at 225. "Victory" is 70 wide and starts at 215; "+40 coins" is 90 wide over
    // two runs and starts at 205.
    EXPECT_FLOAT_EQ(runs[0].bottomLeft.y, 250.f + 25.f - 25.f);
    EXPECT_FLOAT_EQ(runs[1].bottomLeft.y, 250.f - 25.f);
    EXPECT_FLOAT_EQ(runs[0].bottomLeft.x, 250.f - 35.f);
    EXPECT_FLOAT_EQ(runs[1].bottomLeft.x, 250.f - 45.f) << "the second line is centred on its own width";
    EXPECT_TRUE(Place("", engine::TextAlignment::Center).empty());
}

TEST(TextMeasuring, WidestLineAndOneLineHeightPerLine) {
    // At size 10 a character is 5 wide: "abcd" spans two runs and gives 20, wider than "x", and
    // two lines of 12.5 give 25.
    EXPECT_EQ(MeasureRuns(engine::ParseColorMarkup("ab<color=red>cd</color>\nx"), 10.f, EvenFont),
              glm::vec2(20.f, 25.f));
    // A line break at the end still opens a second line, while no runs at all measure zero rather
    // than one line's height.
    EXPECT_EQ(MeasureRuns(engine::ParseColorMarkup("abc\n"), 10.f, EvenFont), glm::vec2(15.f, 25.f));
    EXPECT_EQ(MeasureRuns({}, 10.f, EvenFont), glm::vec2(0.f));
}

} // namespace
} // namespace platform
