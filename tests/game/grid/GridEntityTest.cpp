/*
 * Checks the pieces that go on the grid: which objects may merge, what merging and destroying do
 * to the grid and the manager's list, and how unit objects put fighters on the raft. Objects are
 * created through the fixture or from the content's templates, attached to slots and changed by
 * direct calls, without a pointer. Effects on slots and raft units are expected at once, while
 * destroyed objects go away only when a frame ends, so those checks step first. The last tests
 * load shapes from files and check that bad ones are refused with a useful error.
 */
#include "game/grid/GridGPObject.h"

#include "GridFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/WorldLabel.h"
#include "engine/resources/ContentFolder.h"
#include "engine/resources/TempContentFolder.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/content/GameContent.h"
#include "game/grid/GridGPNewSlot.h"
#include "game/grid/GridGPObjectUnit.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using game::GridGPNewSlot;
using game::GridGPObject;
using game::GridGPObjectUnit;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Holds two kinds and a way to ask the manager for merge partners. Objects made from the same kind
// share its key, which is what merging compares.
class GridEntityTest : public testing_support::GridFixture {
protected:
    // Unwraps the manager's handles into plain pointers, so that the results can be matched by
    // identity and in order.
    std::vector<const GridGPObject*> CandidatesFor(const GridGPObject& _Held) {
        game::GridManager::ObjectList found;
        Manager().FetchMergeCandidates(_Held, found);
        std::vector<const GridGPObject*> objects;
        for (const engine::Ref<GridGPObject>& object : found) {
            objects.push_back(object.Get());
        }
        return objects;
    }

    // Two kinds with different keys, so a mismatch of kind can be told from a mismatch of level.
    const game::GridGPObjectData m_Archer = testing_support::ObjectKind("archer");
    const game::GridGPObjectData m_Brute = testing_support::ObjectKind("brute");
};

// ---------------------------------------------------------------------------------------------------------
// Merge rule.

TEST_F(GridEntityTest, CandidatesShareTheKeyAndTheMergeLevel) {
    // Differs from m_Archer in one capital letter only.
    const game::GridGPObjectData capitalised = testing_support::ObjectKind("Archer");
    GridGPObject& held = MakeObject(m_Archer, 1);
    GridGPObject& twin = MakeObject(m_Archer, 1);
    MakeObject(m_Archer, 0);    // another level
    MakeObject(m_Archer, 2);    // another level
    MakeObject(m_Brute, 1);     // another kind
    MakeObject(capitalised, 1); // keys compare case by case
    GridGPObject& secondTwin = MakeObject(m_Archer, 1);

    // The held object is not its own candidate, and the matches come in the order in which they
    // were created.
    EXPECT_THAT(CandidatesFor(held), ElementsAre(&twin, &secondTwin));
}

// Checked from both sides: the blank object is not offered to another, and it finds no partner
// itself. Without data there is no key to compare, so the search has to cope with a null kind.
TEST_F(GridEntityTest, AnObjectWithoutDataIsNobodysCandidate) {
    GridGPObject& held = MakeObject(m_Archer);
    GridGPObject& blank = MakeShape<GridGPObject>({{0, 0}});
    blank.SetData(nullptr);
    EXPECT_THAT(CandidatesFor(held), IsEmpty());
    EXPECT_THAT(CandidatesFor(blank), IsEmpty());
}

TEST_F(GridEntityTest, MergingDestroysTheDroppedObjectAndRaisesTheLevelShownFromOne) {
    GridGPObject& kept = MakeObject(m_Archer);
    EXPECT_EQ(kept.GetLevelText(), "1");
    kept.MergeWith(MakeObject(m_Archer));
    // The partner is made at level 1 because kept has reached level 1 by now, and only equal
    // levels merge. The level then goes from 1 to 2, and the text shows one more, "3".
    kept.MergeWith(MakeObject(m_Archer, 1));
    EXPECT_EQ(kept.GetMergeLevel(), 2);
    EXPECT_EQ(kept.GetLevelText(), "3");

    Step(); // destructions run at the end of the frame
    // Only the kept object is left of the three, so both partners were destroyed and removed from
    // the list.
    ASSERT_EQ(Manager().GetObjects().size(), 1u);
    EXPECT_EQ(Manager().GetObjects().front().Get(), &kept);
}

TEST_F(GridEntityTest, AMergedObjectLeavesTheGridFirst) {
    game::GridGP& grid = MakeGrid({2, 1}, {0, 1}, {0, 0});
    GridGPObject& kept = MakeObject(m_Archer);
    kept.Attach(&grid.GetSlot({0, 0}), true);
    GridGPObject& dropped = MakeObject(m_Archer);
    dropped.Attach(&grid.GetSlot({1, 0}), true);
    kept.MergeWith(dropped);
    // Checked without stepping a frame: the slot must be free as soon as the merge returns,
    // although the dropped object itself lives until the end of the frame.
    EXPECT_FALSE(grid.GetSlot({1, 0}).IsBusy());
    EXPECT_TRUE(grid.GetSlot({0, 0}).IsBusy());
}

TEST_F(GridEntityTest, GlowMovesOnlyAnObjectOnTheGrid) {
    game::GridGP& grid = MakeGrid({1, 1}, {0, 0}, {0, 0});
    GridGPObject& loose = MakeObject(m_Archer);
    // A position unlike any the grid would give, so any move by the glow would show.
    loose.GetTransform().SetPosition({5.f, 5.f, 5.f});
    loose.EnableGlow(true);
    EXPECT_EQ(loose.GetTransform().GetPosition(), glm::vec3(5.f, 5.f, 5.f));

    GridGPObject& placed = MakeObject(m_Archer);
    placed.Attach(&grid.GetSlot({0, 0}), true);
    EXPECT_FLOAT_EQ(placed.GetTransform().GetPosition().z, -1.5f);
    placed.EnableGlow(true);
    // On the grid the glow shifts the object by -0.5 on z, from -1.5 to -2, and switching it off
    // takes the shift back.
    EXPECT_FLOAT_EQ(placed.GetTransform().GetPosition().z, -2.f);
    placed.EnableGlow(false);
    EXPECT_FLOAT_EQ(placed.GetTransform().GetPosition().z, -1.5f);
}

TEST_F(GridEntityTest, DestroyedObjectsLeaveTheManagersList) {
    GridGPObject& first = MakeObject(m_Archer);
    GridGPObject& second = MakeObject(m_Archer);
    ASSERT_EQ(Manager().GetObjects().size(), 2u);
    first.SelfDestroy();
    // The list is shortened only once the frame has ended and the object is really gone.
    Step();
    ASSERT_EQ(Manager().GetObjects().size(), 1u);
    EXPECT_EQ(Manager().GetObjects().front().Get(), &second);
}

// Growing takes 0.25 s, which is 15 frames. After 7 the scale is between 0.5 and 1, and after 17
// it is exactly 1 and the finished sequence has been removed.
TEST_F(GridEntityTest, ScaleGrowsToOneInAQuarterSecondOfRealTimeEvenWhilePaused) {
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}});
    m_Engine.Context().time.SetTimeScale(0.f);
    Step(); // a first frame, so that frames have a duration
    piece.Scale(0.5f);
    Step(7);
    const float partway = piece.GetTransform().GetLocalScale().x;
    EXPECT_GT(partway, 0.5f);
    EXPECT_LT(partway, 1.f);
    Step(10);
    EXPECT_EQ(piece.GetTransform().GetLocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(piece.GetSequences().IsEmpty());
}

// A kind of the wrong family is not kept: the result is nullptr. For the object this also clears
// the archer data it already had, so a failed SetData does not leave the old kind in place.
TEST_F(GridEntityTest, NewSlotPiecesKeepOnlyTheirOwnFamilysData) {
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}}, game::c_GridNewSlotLayer);
    piece.SetData(&m_Archer);
    EXPECT_EQ(piece.GetData(), nullptr);
    const game::GridGPNewSlotData& shipped = game::Content().newSlots.front();
    piece.SetData(&shipped);
    // The piece points at the very record it was given, so that record has to outlive the piece's
    // use of it.
    EXPECT_EQ(piece.GetData(), &shipped);
    GridGPObject& object = MakeObject(m_Archer);
    object.SetData(&shipped);
    EXPECT_EQ(object.GetObjectData(), nullptr);
}

TEST_F(GridEntityTest, CollidersSwitchWithTheEntity) {
    // Two cells, so the switch is tried on a piece made of more than one block.
    GridGPNewSlot& piece = MakeShape<GridGPNewSlot>({{0, 0}, {1, 0}}, game::c_GridNewSlotLayer);
    piece.EnableColliders(false);
    for (const engine::BoxCollider* collider :
         piece.GetGameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
        EXPECT_FALSE(collider->IsEnabled());
    }
    piece.EnableColliders(true);
    for (const engine::BoxCollider* collider :
         piece.GetGameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
        EXPECT_TRUE(collider->IsEnabled());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Unit objects: when their units are made and removed.

/// The ally units standing on the raft planks under the cells, in cell order (nullptr for an empty plank).
std::vector<game::CombatUnit_Ally*> UnitsOn(const game::Raft& _Raft, const std::vector<glm::ivec2>& _Cells) {
    // The result has one entry per cell, so an empty raft reads as a list of nullptr and can be
    // matched as a whole.
    std::vector<game::CombatUnit_Ally*> units;
    for (const glm::ivec2 cell : _Cells) {
        units.push_back(_Raft.GetUnit(cell));
    }
    return units;
}

// Follows one object through its life: off the grid it has no units, attaching creates them, a
// merge replaces them and detaching removes them.
TEST_F(GridEntityTest, UnitObjectsPutOneUnitPerCellOnTheRaftOnlyWhileOnTheGrid) {
    game::GridGP& grid = MakeGrid({3, 1}, {0, 2}, {0, 0});
    game::AllyUnitData& archer = game::Content().allyUnits.front();
    auto* object = m_Engine.Context().templates.Instantiate<GridGPObjectUnit>(
        Scene(), archer.m_GridObjectData.m_EntityPrefab);
    ASSERT_NE(object, nullptr);
    object->SetUnitData(&archer, 0);
    object->SetData(&archer.m_GridObjectData);
    // Setting a level must not create units by itself while the object has no slots.
    object->SetMergeLevel(false, 0); // on the board: no units
    // Covers the whole 3 by 1 grid, so a unit left on any plank would be found, whatever the
    // archer's shape.
    const std::vector<glm::ivec2> cells = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_THAT(UnitsOn(Raft(), cells), Each(nullptr));

    object->Attach(&grid.GetSlot({0, 0}), true);
    const size_t covered = object->GetSlots().size();
    ASSERT_GE(covered, 1u);
    // The object is attached with {0, 0} as its slot, so this plank must now hold a unit. At level
    // 0 its scale is 1.
    game::CombatUnit_Ally* first = Raft().GetUnit({0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().GetLocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(first->IsPlaying());

    // A merge on the grid replaces every unit by a larger one of the next level.
    const engine::Ref<game::CombatUnit_Ally> before = first;
    object->SetMergeLevel(true, 2);
    // The replaced unit is destroyed at the end of the frame, and only then does the handle to it
    // turn empty.
    m_Engine.StepFrames(1);
    EXPECT_FALSE(before);
    ASSERT_NE(Raft().GetUnit({0, 0}), nullptr);
    // Level 0 gave scale 1 and level 2 gives scale 2.
    EXPECT_EQ(Raft().GetUnit({0, 0})->GetTransform().GetLocalScale(), glm::vec3(2.f));
    EXPECT_EQ(object->GetLevelText(), "3");
    // The text is also read from the label in the scene, since GetLevelText alone would not show
    // that the label was refreshed.
    const auto* label = object->GetGameObject().GetComponentInChildren<engine::WorldLabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "3");

    object->Detach();
    // Units and slot are checked with no frame in between, so detaching has to clear both right
    // away.
    EXPECT_THAT(UnitsOn(Raft(), cells), Each(nullptr));
    EXPECT_FALSE(grid.GetSlot({0, 0}).IsBusy());
}

TEST_F(GridEntityTest, UnitObjectsTakeTheLookOfTheirKind) {
    game::AllyUnitData& archer = game::Content().allyUnits.front();
    auto* object = m_Engine.Context().templates.Instantiate<GridGPObjectUnit>(
        Scene(), archer.m_GridObjectData.m_EntityPrefab);
    ASSERT_NE(object, nullptr);
    // Checked before any data is set: a fresh object shows neither its upgrade marker nor its
    // glow.
    EXPECT_FALSE(object->IsUpgradeShown());
    EXPECT_FALSE(object->IsGlowing());
    // The index is 2 although the kind is the first in the content, so the object must keep the
    // number it is given and not look one up.
    object->SetUnitData(&archer, 2);
    object->SetData(&archer.m_GridObjectData);
    EXPECT_EQ(object->GetIcon(), archer.m_BlockIcon);
    EXPECT_EQ(object->GetMainBlock()->GetColor(), archer.m_BlockColor);
    EXPECT_EQ(object->GetUnitIndex(), 2);
    object->EnableUpgrade(true);
    EXPECT_TRUE(object->IsUpgradeShown());
}

// ---------------------------------------------------------------------------------------------------------
// Shapes from content.

TEST_F(GridEntityTest, ShippedPiecesAreBuiltFromTheirCellsWithMutualLinks) {
    const int layer = m_Engine.Context().layers.NameToLayer(game::c_GridNewSlotLayer);
    for (const game::GridGPNewSlotData& data : game::Content().newSlots) {
        auto* piece = m_Engine.Context().templates.Instantiate<GridGPNewSlot>(Scene(), data.m_EntityPrefab);
        ASSERT_NE(piece, nullptr) << data.m_EntityPrefab;
        // One block per cell. A cell without a block, or a block without a cell, would make the
        // visible piece differ from its shape.
        ASSERT_EQ(piece->GetAllBlocks().size(), data.m_Shape.size()) << data.m_Key;
        for (const engine::Ref<game::GridGPBlock>& block : piece->GetAllBlocks()) {
            EXPECT_EQ(block->GetGameObject().GetLayer(), layer);
            for (const game::GridSide side : game::c_GridSides) {
                if (const game::GridGPBlock* neighbour = block->GetNeighbour(side)) {
                    // Flipping the lowest bit turns a side into its opposite, 0 to 1 and 2 to 3
                    // and back. This holds only while GridSide lists opposite sides as
                    // neighbouring pairs, so keep that order when changing the enum.
                    const auto opposite = static_cast<game::GridSide>(static_cast<int>(side) ^ 1);
                    EXPECT_EQ(neighbour->GetNeighbour(opposite), block.Get()) << data.m_Key;
                }
            }
        }
    }
    // The loop above checks nothing on an empty list, so the content must hold at least four
    // pieces.
    EXPECT_GE(game::Content().newSlots.size(), 4u);
}

// One faulty shape. The name becomes the end of the test's name, so it must be unique and made of
// letters, digits or underscores. The shape is raw JSON, and the problem is a part of the message
// expected for it.
struct BadShapeCase {
    const char* name;
    const char* shape;
    const char* problem;
};

class BadShapeTest : public testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsRefusedNamingTheFileAndTheField) {
    const BadShapeCase& example = GetParam();
    engine::testing::TempContentFolder folder;
    const std::filesystem::path file = folder.Write(
        "Grid/NewSlots/bad.json",
        std::string(R"({"m_Key": "Bad", "m_EntityPrefab": "Bad", "m_Shape": )") + example.shape + "}");
    engine::ContentErrors errors;
    const std::vector<game::GridGPNewSlotData> loaded =
        engine::LoadAll<game::GridGPNewSlotData>(folder.Root(), "Grid/NewSlots", errors);
    // A refused kind is left out of the result instead of being returned half filled.
    EXPECT_THAT(loaded, IsEmpty());
    // Exactly one error: a shape that fails one check must not be reported again by the next.
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_EQ(errors.All().front().file, file);
    // Matched as a part of the pointer, so an error that points at a single cell inside the shape
    // is accepted too.
    EXPECT_THAT(errors.All().front().pointer, HasSubstr("/m_Shape"));
    EXPECT_THAT(errors.All().front().expected, HasSubstr(example.problem));
}

// A corner contact does not count as connected, hence the diagonal case. The repeated cell sits in
// a shape that is otherwise connected, so only the repetition can be at fault.
INSTANTIATE_TEST_SUITE_P(Shapes, BadShapeTest,
                         testing::Values(BadShapeCase{"Disconnected", "[[0, 0], [2, 0]]", "connected"},
                                         BadShapeCase{"DiagonalOnly", "[[0, 0], [1, 1]]", "connected"},
                                         BadShapeCase{"RepeatedCell", "[[0, 0], [1, 0], [0, 0]]", "repeat"},
                                         BadShapeCase{"Empty", "[]", "at least one cell"},
                                         BadShapeCase{"NotAPair", "[[0, 0, 1]]", "[column, row]"}),
                         [](const testing::TestParamInfo<BadShapeCase>& _Info) { return _Info.param.name; });

// The added file is valid by itself and clashes only through its key, which a shipped piece
// already uses. The error has to name the added file, not the shipped one.
TEST(GridContentTest, ASecondKindWithTheSameKeyIsReportedAgainstItsFile) {
    engine::testing::TempContentFolder folder;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, folder.Root(), std::filesystem::copy_options::recursive);
    const std::filesystem::path copy =
        folder.Write("Grid/NewSlots/9_again.json",
                     R"({"m_Key": "NewSlot_one", "m_EntityPrefab": "Again", "m_Shape": [[0, 0]]})");
    game::GameContent content;
    const engine::ContentErrors errors = game::LoadGameContent(folder.Root(), content);
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_EQ(errors.All().front().file, copy);
    EXPECT_EQ(errors.All().front().pointer, "/m_Key");
}

} // namespace
