/*
 * Checks how colour markup in a string is split into runs of text with an optional colour, and
 * what a label makes of those runs. One table feeds strings to the parser and compares the whole
 * list of runs, so order, merging and missing colours all count. Two further tests send wrapped
 * text back through the parser and read a label's raw text, plain text and run colours.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

const glm::vec4 c_Red{1.f, 0.f, 0.f, 1.f};
const glm::vec4 c_Green{0.f, 1.f, 0.f, 1.f};

struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; without it a failing case is printed as raw bytes.
void PrintTo(const MarkupCase& _Case, std::ostream* _Out) {
    *_Out << '"' << _Case.text << '"';
}

class ColorMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkup, SplitsIntoColouredRuns) {
    EXPECT_EQ(ParseColorMarkup(GetParam().text), GetParam().runs);
}

// A closing tag goes back to the enclosing colour, so c is red again after the green b. The alpha
// digits 80 are hexadecimal for 128, hence 128 / 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorMarkup,
    ::testing::Values(MarkupCase{"plain", {{"plain", std::nullopt}}}, MarkupCase{"", {}},
                      MarkupCase{"Deals <color=#FF0000>120</color> damage",
                                 {{"Deals ", std::nullopt}, {"120", c_Red}, {" damage", std::nullopt}}},
                      MarkupCase{"<color=red>a<color=\"#00FF00\">b</color>c</color>",
                                 {{"a", c_Red}, {"b", c_Green}, {"c", c_Red}}},
                      MarkupCase{"<color=#FF000080>x", {{"x", glm::vec4(1.f, 0.f, 0.f, 128.f / 255.f)}}},
                      // Not colour markup: kept as written.
                      MarkupCase{"<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
                      MarkupCase{"<color=#XYZ>no</color>", {{"<color=#XYZ>no</color>", std::nullopt}}},
                      MarkupCase{"a</color>b", {{"a</color>b", std::nullopt}}},
                      MarkupCase{"1 < 2 <color=red", {{"1 < 2 <color=red", std::nullopt}}},
                      // Equal colours merge; empty runs vanish.
                      MarkupCase{"<color=red>a</color><color=red>b</color><color=green></color>",
                                 {{"ab", c_Red}}}));

TEST(ColorMarkup, WrapsAColourThatParsesBack) {
    const std::string wrapped = WrapInColor("hit", glm::vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(wrapped, "<color=#FF0000FF>hit</color>");
    EXPECT_EQ(ParseColorMarkup(wrapped), (std::vector<TextRun>{{"hit", c_Red}}));
}

TEST(TextLabel, KeepsTheRawTextAndFadesMarkedRunsWithTheLabel) {
    testing::UiTestScene ui;
    GameObject& object = ui.GetScene().CreateGameObject("Label");
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText("a<color=red>b</color>");
    label.SetColor({0.f, 0.f, 1.f, 0.5f});
    EXPECT_EQ(label.GetText(), "a<color=red>b</color>");
    EXPECT_EQ(label.GetPlainText(), "ab");
    ASSERT_EQ(label.GetRuns().size(), 2u);
    // A run without a colour takes the label's whole colour; the marked run keeps its own red but
    // ends with the label's alpha of 0.5.
    EXPECT_EQ(label.GetRunColor(label.GetRuns()[0]), glm::vec4(0.f, 0.f, 1.f, 0.5f));
    EXPECT_EQ(label.GetRunColor(label.GetRuns()[1]), glm::vec4(1.f, 0.f, 0.f, 0.5f));
}

} // namespace
} // namespace engine
