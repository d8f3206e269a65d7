// The interface's sprite shapes before they reach OpenGL: which names pick which shapes, that every shape
// stays inside its rectangle, and that fills cut the right share away.
#include "platform/sdl/InterfaceShapes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace platform {
namespace {

// Spans x 100 to 300 and y 50 to 130. Its sides differ, so a shape stretched to the wrong side
// shows up, and it lies away from the origin, so a shape drawn without its offset leaves the
// bounds.
const engine::Rect c_Wide{{100.f, 50.f}, {200.f, 80.f}};
// Its area is 10000 and its centre is (60, 70), so a share of the area or a side is easy to work
// out by hand.
const engine::Rect c_Square{{10.f, 20.f}, {100.f, 100.f}};

/// Signed area of a triangle list: counter-clockwise triangles count positive.
float Area(const std::vector<ColoredVertex>& _Vertices) {
    // Half the cross product of two edges per triangle: (0,0), (1,0), (0,1) adds 0.5 and the same
    // corners in reverse order take 0.5 away. Overlapping triangles count twice. The bound skips
    // an incomplete last triangle, and an empty list gives 0.
    float area = 0.f;
    for (std::size_t index = 0; index + 2 < _Vertices.size(); index += 3) {
        const glm::vec2 a(_Vertices[index].position);
        const glm::vec2 b(_Vertices[index + 1].position);
        const glm::vec2 c(_Vertices[index + 2].position);
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

// Goes from the sprite's name through LookOfSprite to the triangles, so the shape tests cover the
// lookup as well. The defaults leave the shape uncut and tint it white. The vector starts empty,
// so the result holds this one image alone.
std::vector<ColoredVertex> Draw(std::string_view _Sprite, const engine::Rect& _Rect,
                                engine::ImageFill _Fill = engine::ImageFill::None, float _Amount = 1.f,
                                const glm::vec4& _Tint = glm::vec4(1.f)) {
    std::vector<ColoredVertex> out;
    AppendImageTriangles(LookOfSprite(_Sprite), _Rect, _Tint, _Fill, _Amount, out);
    return out;
}

TEST(SpriteLooks, NamesPickShapesWhateverTheirCaseAndOthersArePlainQuads) {
    EXPECT_EQ(LookOfSprite("Coin").shape, SpriteShape::Coin);
    EXPECT_EQ(LookOfSprite("coin").shape, SpriteShape::Coin);
    EXPECT_EQ(LookOfSprite("RoundedRect").shape, SpriteShape::RoundedRect);
    EXPECT_EQ(LookOfSprite("Heart").shape, SpriteShape::Heart);
    EXPECT_EQ(LookOfSprite("bar_fill").shape, SpriteShape::Pill);
    EXPECT_EQ(LookOfSprite("button").shape, SpriteShape::Button);
    // The empty name and an unknown one both fall back to the quad. The area and fill tests below
    // use "" for a rectangle whose area is exact, and the content tests treat Quad as a sign that
    // a name is not known.
    EXPECT_EQ(LookOfSprite("").shape, SpriteShape::Quad);
    EXPECT_EQ(LookOfSprite("no_such_sprite").shape, SpriteShape::Quad);
}

TEST(SpriteLooks, EveryAllyKindsIconsAreDrawnAsShapesAndItsLockedIconInGrey) {
    int kinds = 0;
    // Reads the real content, so a new ally file is covered without a change here. Each entry in
    // the folder has to be JSON with all three icon names, since at() throws on a missing key and
    // that fails the test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "AllyUnits")) {
        const nlohmann::json kind = nlohmann::json::parse(std::ifstream(entry.path()));
        SCOPED_TRACE(entry.path().string());
        const SpriteLook icon = LookOfSprite(kind.at("m_Icon").get<std::string>());
        const SpriteLook grey = LookOfSprite(kind.at("m_GreyIcon").get<std::string>());
        EXPECT_NE(icon.shape, SpriteShape::Quad);
        EXPECT_EQ(LookOfSprite(kind.at("m_BlockIcon").get<std::string>()).shape, icon.shape);
        EXPECT_EQ(grey.shape, icon.shape);
        // The normal icon must be exactly white, while the grey one only has to have less than
        // full red; its green and blue are not checked.
        EXPECT_EQ(icon.ownColor, (std::array<float, 3>{1.f, 1.f, 1.f}));
        EXPECT_LT(grey.ownColor[0], 1.f);
        ++kinds;
    }
    // An empty folder would skip the loop and pass without having checked anything.
    EXPECT_GT(kinds, 0);
}

/// Every stat icon an ally kind's stats or a skill tree stat names, read from the content.
std::vector<std::string> ContentStatIcons() {
    const std::filesystem::path root(TIDEWAKE_CONTENT_DIR);
    std::vector<std::string> icons;
    for (const auto& entry : std::filesystem::directory_iterator(root / "AllyUnits")) {
        // Kept in a local: a loop over a member of the parsed temporary would outlive it.
        const nlohmann::json kind = nlohmann::json::parse(std::ifstream(entry.path()));
        for (const nlohmann::json& stat : kind.at("m_Stats")) {
            icons.push_back(stat.at("m_Icon").get<std::string>());
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(root / "SkillTree" / "Stats")) {
        // A stat file without an icon gives an empty name here instead of throwing. That name is
        // looked up as the plain quad, so such a file fails the test below rather than being
        // passed over.
        icons.push_back(nlohmann::json::parse(std::ifstream(entry.path())).value("m_Icon", ""));
    }
    return icons;
}

TEST(SpriteLooks, EveryStatIconOfTheContentIsDrawnAsAPicture) {
    const std::vector<std::string> icons = ContentStatIcons();
    ASSERT_FALSE(icons.empty());
    for (const std::string& icon : icons) {
        EXPECT_NE(LookOfSprite(icon).shape, SpriteShape::Quad)
            << "'" << icon << "' is drawn as a plain square";
    }
}

class EverySpriteShape : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EverySpriteShape, StaysInsideItsRectangleWithCounterClockwiseTriangles) {
    // Drawn in the wide rectangle, so a shape that takes the longer side as its height would leave
    // the bounds.
    const std::vector<ColoredVertex> vertices = Draw(GetParam(), c_Wide);
    ASSERT_FALSE(vertices.empty());
    ASSERT_EQ(vertices.size() % 3, 0u);
    for (const ColoredVertex& vertex : vertices) {
        EXPECT_GE(vertex.position.x, c_Wide.min.x - 1e-3f);
        EXPECT_LE(vertex.position.x, c_Wide.Max().x + 1e-3f);
        EXPECT_GE(vertex.position.y, c_Wide.min.y - 1e-3f);
        EXPECT_LE(vertex.position.y, c_Wide.Max().y + 1e-3f);
    }
    // Checked one triangle at a time, because in the sum a triangle turned around could be hidden
    // by the others. The small negative tolerance lets a triangle of no area through; the total
    // below must still be positive.
    for (std::size_t index = 0; index < vertices.size(); index += 3) {
        const std::vector<ColoredVertex> one(vertices.begin() + static_cast<std::ptrdiff_t>(index),
                                             vertices.begin() + static_cast<std::ptrdiff_t>(index + 3));
        EXPECT_GE(Area(one), -1e-3f) << "triangle " << index / 3 << " is turned around";
    }
    EXPECT_GT(Area(vertices), 0.f);
}

// This list is kept by hand: a new sprite name is covered only once it is added here. The empty
// name stands for the plain quad.
INSTANTIATE_TEST_SUITE_P(Names, EverySpriteShape,
                         ::testing::Values("", "circle", "roundedrect", "panel", "bar_back", "button", "coin",
                                           "gem", "heart", "unit", "frame", "hand_open", "hand_press",
                                           "tuto_explain", "tuto_action", "tuto_congrats", "bow", "club",
                                           "spear", "axe", "staff", "arrow_up", "sword", "hourglass",
                                           "target", "star", "burst", "flame", "snowflake", "bounce"));

TEST(SpriteShapes, RoundedShapesLoseOnlyTheirCorners) {
    const float rectArea = c_Wide.size.x * c_Wide.size.y;
    EXPECT_NEAR(Area(Draw("", c_Wide)), rectArea, 1e-2f);
    // A pill's ends are half circles of half its height.
    const float radius = c_Wide.size.y * 0.5f;
    // The four corners lose the squares of the radius less a full disc: with radius 40 that is (4
    // - pi) * 1600, about 1373 of 16000, which leaves about 14627. The 1% tolerance is there
    // because triangles only approximate the curve.
    const float pill = rectArea - (4.f - std::numbers::pi_v<float>)*radius * radius;
    EXPECT_NEAR(Area(Draw("bar_fill", c_Wide)), pill, pill * 0.01f);
    // In a 200 by 80 rectangle the circle keeps the shorter side as its diameter, about 5027 in
    // area. Stretched to an ellipse it would be about 12566.
    const float disc = std::numbers::pi_v<float> * radius * radius;
    EXPECT_NEAR(Area(Draw("circle", c_Wide)), disc, disc * 0.02f);
}

TEST(SpriteShapes, OwnColoursAreTintedAndPlainShapesTakeTheTint) {
    const glm::vec4 tint{0.5f, 1.f, 1.f, 0.4f};
    for (const ColoredVertex& vertex : Draw("coin", c_Square, engine::ImageFill::None, 1.f, tint)) {
        // The tint halves red, so doubling it gives back the coin's own red, which must exceed its
        // blue. A shape that simply took the tint would have 0.5 * 2 = 1 against 1 and fail.
        EXPECT_GT(vertex.color.x * 2.f, vertex.color.z) << "a coin stays golden";
        EXPECT_FLOAT_EQ(vertex.color.w, 0.4f);
    }
    for (const ColoredVertex& vertex : Draw("panel", c_Square, engine::ImageFill::None, 1.f, tint)) {
        EXPECT_EQ(vertex.color, tint);
    }
}

// A width of 0, a negative width and a tint with alpha 0 must each add no vertices at all, rather
// than triangles that cannot be seen.
TEST(SpriteShapes, EmptyRectanglesAndInvisibleTintsDrawNothing) {
    EXPECT_TRUE(Draw("coin", {{0.f, 0.f}, {0.f, 40.f}}).empty());
    EXPECT_TRUE(Draw("", {{0.f, 0.f}, {-5.f, 40.f}}).empty());
    EXPECT_TRUE(Draw("panel", c_Wide, engine::ImageFill::None, 1.f, {1.f, 1.f, 1.f, 0.f}).empty());
}

// The share is stated apart from the amount because the two can differ: without a fill the amount
// is ignored, so amount 0 still leaves the whole square.
struct FillCase {
    engine::ImageFill fill;
    float amount;
    float share; // of the square's area left
};

class FillCutting : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillCutting, LeavesTheFilledShareOfTheArea) {
    const FillCase& fill = GetParam();
    const float area = c_Square.size.x * c_Square.size.y;
    EXPECT_NEAR(Area(Draw("", c_Square, fill.fill, fill.amount)), area * fill.share, area * 1e-4f);
}

// The radial amounts are multiples of an eighth, where a square's share equals the angle's: an
// eighth is the triangle from the centre to the top middle and the corner, 50 * 50 / 2 = 1250 of
// 10000. In between they differ; an amount of 0.1 would leave only about 0.09.
INSTANTIATE_TEST_SUITE_P(Fills, FillCutting,
                         ::testing::Values(FillCase{engine::ImageFill::None, 0.f, 1.f},
                                           FillCase{engine::ImageFill::Horizontal, 0.f, 0.f},
                                           FillCase{engine::ImageFill::Horizontal, 0.3f, 0.3f},
                                           FillCase{engine::ImageFill::Horizontal, 1.f, 1.f},
                                           FillCase{engine::ImageFill::Vertical, 0.65f, 0.65f},
                                           FillCase{engine::ImageFill::Radial, 0.125f, 0.125f},
                                           FillCase{engine::ImageFill::Radial, 0.5f, 0.5f},
                                           FillCase{engine::ImageFill::Radial, 0.75f, 0.75f},
                                           FillCase{engine::ImageFill::Radial, 0.875f, 0.875f}));

TEST(FillCutting, EachFillKeepsTheSideItStartsFrom) {
    // The cut lies at x = 100 + 200 * 0.4 = 180. The area test alone would also accept a fill that
    // grows from the right.
    for (const ColoredVertex& vertex : Draw("bar_fill", c_Wide, engine::ImageFill::Horizontal, 0.4f)) {
        EXPECT_LE(vertex.position.x, c_Wide.min.x + c_Wide.size.x * 0.4f + 1e-3f);
    }
    for (const ColoredVertex& vertex : Draw("", c_Square, engine::ImageFill::Vertical, 0.2f)) {
        EXPECT_LE(vertex.position.y, c_Square.min.y + 20.f + 1e-3f);
    }
    // A quarter turn clockwise from the top is the upper-right quarter.
    const glm::vec2 centre = c_Square.Center();
    for (const ColoredVertex& vertex : Draw("", c_Square, engine::ImageFill::Radial, 0.25f)) {
        EXPECT_GE(vertex.position.x, centre.x - 1e-3f);
        EXPECT_GE(vertex.position.y, centre.y - 1e-3f);
    }
    // A radial cut of a disc keeps its share of the disc.
    const float disc = Area(Draw("circle", c_Square));
    // A disc reaches equally far in each direction, so here an amount that is no multiple of an
    // eighth keeps its share too. It is compared with the drawn disc, not with pi, so the error of
    // the straight edges largely cancels out.
    EXPECT_NEAR(Area(Draw("circle", c_Square, engine::ImageFill::Radial, 0.3f)), disc * 0.3f, disc * 0.01f);
}

} // namespace
} // namespace platform
