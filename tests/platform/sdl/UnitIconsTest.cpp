// The allies' and bonuses' icons on the grid and the board: each kind names a shape of its own, and the
// objects dealt on the board show it over their blocks.
#include "../../game/grid/BoardSceneFixture.h"

#include "game/grid/GridGPObjectHealRaftData.h"
#include "game/grid/GridGPObjectStatUpAroundData.h"
#include "platform/sdl/InterfaceShapes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class UnitIconsTest : public testing_support::BoardSceneFixture {};

TEST_F(UnitIconsTest, EveryAllyKindAndBonusNamesAShapeOfItsOwn) {
    std::vector<std::string> icons;
    for (const game::AllyUnitData& ally : game::Content().allyUnits) {
        icons.push_back(ally.m_BlockIcon);
    }
    // A bonus holds its data through a base pointer and each kind has its own m_Icon, hence a cast
    // per kind.
    for (const game::ObjectBonusAsset& bonus : game::Content().objectBonuses) {
        if (const auto* heal = dynamic_cast<const game::GridGPObjectHealRaftData*>(bonus.m_Data.get())) {
            icons.push_back(heal->m_Icon);
        } else if (const auto* stat =
                       dynamic_cast<const game::GridGPObjectStatUpAroundData*>(bonus.m_Data.get())) {
            icons.push_back(stat->m_Icon);
        }
    }
    // A bonus of a kind that neither cast matches adds no icon, so the count falls short here
    // instead of the bonus being passed over in silence.
    ASSERT_EQ(icons.size(), game::Content().allyUnits.size() + game::Content().objectBonuses.size());
    std::set<platform::SpriteShape> shapes;
    for (const std::string& icon : icons) {
        const platform::SpriteShape shape = platform::LookOfSprite(icon).shape;
        EXPECT_NE(shape, platform::SpriteShape::Quad) << "\"" << icon << "\" is drawn as a plain square";
        shapes.insert(shape);
    }
    // The set drops repeats: seven icons of which two share a shape leave six shapes, and the
    // sizes differ.
    EXPECT_EQ(shapes.size(), icons.size()) << "two kinds share a shape";
}

TEST_F(UnitIconsTest, ObjectsOnTheBoardShowTheirKindsIconInADeepShadeOfItsColour) {
    StartFight();
    const std::vector<engine::Ref<game::ChoiceItem>> items = ItemRefs();
    ASSERT_FALSE(items.empty());
    int shown = 0;
    for (const engine::Ref<game::ChoiceItem>& item : items) {
        // Stops the test before an empty reference is used below.
        ASSERT_TRUE(item);
        const auto* object = dynamic_cast<const game::GridGPObject*>(item->GetEntity());
        if (object == nullptr) {
            continue; // a raft piece carries no icon
        }
        const engine::SpriteRenderer* icon = object->GetIconRenderer();
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(object->GetIcon().empty());
        EXPECT_EQ(icon->GetSprite(), object->GetIcon());
        EXPECT_TRUE(icon->IsActiveAndEnabled());
        const glm::vec3 iconColor(icon->GetColor());
        const glm::vec3 blockColor(object->GetMainBlock()->GetColor());
        // The channels are summed with alpha left out, so this compares overall brightness: an
        // icon of (0.2, 0.3, 0.1) sums to 0.6 and passes against a block of (0.5, 0.6, 0.4) at
        // 1.5. A single channel may still be brighter, and the hue itself is not checked.
        EXPECT_LT(iconColor.x + iconColor.y + iconColor.z, blockColor.x + blockColor.y + blockColor.z)
            << "the icon is darker than its block";
        ++shown;
    }
    // If every item dealt were a raft piece, the loop would check nothing; this keeps such a board
    // from passing.
    EXPECT_GT(shown, 0);
}

} // namespace
