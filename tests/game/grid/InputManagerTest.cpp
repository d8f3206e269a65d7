/*
 * Drives the input manager as a player would, with presses, moves and releases at screen points,
 * and checks what becomes of the held item. A press lifts an item off the choice board or the
 * grid, moves look for a cell or an equal object under it, and the release places, merges, uses up
 * or returns it. Release events come before that outcome, the setup event after it. The rest
 * covers what limits input: locks, rules, the end of the fight and screens on top.
 */
#include "BoardSceneFixture.h"
#include "GridFixture.h"
#include "engine/log/Log.h"
#include "game/cards/CardManager.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/grid/Raft.h"
#include "game/world/VibrationManager.h"

#include <gtest/gtest.h>

namespace {

using testing_support::BoardSceneFixture;

class InputManagerTest : public BoardSceneFixture {
protected:
    /// The intro's first board: two archers and a two-block row piece.
    game::ChoiceItem& Archer(int _Which) { return *Items()[static_cast<size_t>(_Which)]; }

    /// Counts the releases and remembers what the release event saw, and in which order both events came.
    struct ReleaseLog {
        std::vector<std::string> events;
        game::ChoiceItem* item = nullptr;
        game::GridGPSlot* slot = nullptr;
        bool isMerge = false;
        // Sampled inside the callback, because after the release the item may already be back on
        // the board and the order could no longer be seen.
        bool itemOnBoardAtRelease = false;
        void OnItemReleased(game::ChoiceItem* _Item, game::GridGPSlot* _Slot, bool _IsMerge) {
            events.push_back("released");
            item = _Item;
            slot = _Slot;
            isMerge = _IsMerge;
            itemOnBoardAtRelease = _Item->IsAttachedToBoard();
        }
        void OnSetupChanged() { events.push_back("setup"); }
    };

    // The log is bound by its address, so it has to stay alive while events can still arrive.
    void Listen(ReleaseLog& _Log) {
        Input().onItemReleased.Join(
            game::InputManager::OnItemReleased::CallbackType::Bind<&ReleaseLog::OnItemReleased>(&_Log));
        Input().onSetupChanged.Join(
            game::InputManager::OnSetupChanged::CallbackType::Bind<&ReleaseLog::OnSetupChanged>(&_Log));
    }

    // The tests that look for a haptic line in the log call this first.
    void EnableHaptics() { game::VibrationManager::Instance()->EnableVibrations(true); }

    // Given to the bonus by address, so it is kept as a member that lives as long as the test.
    const game::GridGPObjectData m_BonusKind = testing_support::ObjectKind("bonus");
};

TEST_F(InputManagerTest, AUnitObjectDroppedOnAFreeRaftCellIsPlacedThere) {
    StartFight();
    ReleaseLog log;
    Listen(log);
    EnableHaptics();
    engine::LogCapture capture;
    // The reference is taken before the press. Lifting removes the item from the list, after which
    // Archer(0) means the other archer.
    game::ChoiceItem& archer = Archer(0);
    auto& object = EntityOf<game::GridGPObjectUnit>(archer);

    Press(ScreenOf(archer));
    EXPECT_EQ(Input().GetHoldGridObject(), &object);
    EXPECT_FALSE(archer.IsAttachedToBoard());
    // The first board has three items, two archers and a piece, so lifting one leaves two at once,
    // before any release.
    EXPECT_EQ(Items().size(), 2u);
    // The other archer on the board is a merge candidate and glows.
    EXPECT_TRUE(EntityOf<game::GridGPObject>(*Items()[0]).IsGlowing());

    MoveHeld(ScreenOf({2, 3}));
    EXPECT_EQ(Input().GetGridSlot(), &Cell({2, 3}));
    EXPECT_EQ(Cell({2, 3}).GetTransform().GetLocalScale().x, game::GridGPSlot::c_HighlightScale);
    // A held object floats in front of the board by a fixed offset, with smaller z being nearer to
    // the camera.
    EXPECT_NEAR(object.GetTransform().GetPosition().z, -game::InputManager::c_InputZOffset, 1e-4f);

    Release(ScreenOf({2, 3}));
    EXPECT_EQ(object.GetGridSlot(), &Cell({2, 3}));
    // The lifted object has no parent; placing it puts it under the grid's transform again.
    EXPECT_EQ(object.GetTransform().GetParent(), game::GridManager::Instance()->GetGridParentTr());
    EXPECT_FLOAT_EQ(Cell({2, 3}).GetTransform().GetLocalScale().x, 1.f);
    EXPECT_FALSE(EntityOf<game::GridGPObject>(*Items()[0]).IsGlowing());
    // The release event comes first, and the setup event follows once the object is in place.
    EXPECT_EQ(log.events, (std::vector<std::string>{"released", "setup"}));
    EXPECT_EQ(log.item, &archer);
    EXPECT_EQ(log.slot, &Cell({2, 3}));
    EXPECT_FALSE(log.isMerge);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Haptic: medium impact"));
}

TEST_F(InputManagerTest, AnObjectDroppedOnAnEqualObjectMergesIntoIt) {
    StartFight();
    game::ChoiceItem& first = Archer(0);
    auto& placed = EntityOf<game::GridGPObjectUnit>(first);
    // Puts the first archer on the raft before the log listens, so the log holds the events of the
    // second drop alone.
    Drag(ScreenOf(first), ScreenOf({2, 3}));
    ReleaseLog log;
    Listen(log);
    EnableHaptics();
    engine::LogCapture capture;
    // With the first archer gone from the list, index 0 is now the second one.
    game::ChoiceItem& second = Archer(0);
    // A Ref and not a plain reference, since the merge destroys this object; the Ref then tests
    // false.
    const engine::Ref<game::GridGPObject> dropped(&EntityOf<game::GridGPObject>(second));

    Press(ScreenOf(second));
    EXPECT_TRUE(placed.IsGlowing());
    MoveHeld(ScreenOf({2, 3}));
    EXPECT_EQ(Input().GetGridMerge(), &placed);
    EXPECT_EQ(Input().GetGridSlot(), nullptr) << "no cell is accepted over another object";
    Release(ScreenOf({2, 3}));
    EXPECT_TRUE(log.isMerge);
    // A merge reports no cell: the listener gets isMerge true and a null slot.
    EXPECT_EQ(log.slot, nullptr);
    EXPECT_EQ(log.events, (std::vector<std::string>{"released", "setup"}));
    EXPECT_EQ(placed.GetMergeLevel(), 1);
    // Merge levels count from 0 and the shown text from 1, so level 1 reads "2".
    EXPECT_EQ(placed.GetLevelText(), "2");
    EXPECT_FALSE(placed.IsGlowing());
    EXPECT_EQ(placed.GetGridSlot(), &Cell({2, 3}));
    // The dropped object's end is checked one frame after the merge.
    Step();
    EXPECT_FALSE(dropped);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Haptic: heavy impact"));
}

TEST_F(InputManagerTest, AnObjectDroppedOnAnUnequalObjectGoesBackToTheBoard) {
    StartFight();
    game::ChoiceItem& first = Archer(0);
    auto& placed = EntityOf<game::GridGPObjectUnit>(first);
    Drag(ScreenOf(first), ScreenOf({2, 3}));
    // A merge needs the same kind and the same level. Level 1 against level 0 is refused, so
    // neither a glow nor a merge target may appear.
    placed.SetMergeLevel(false, 1); // same kind, another level
    ReleaseLog log;
    Listen(log);
    game::ChoiceItem& second = Archer(0);

    Press(ScreenOf(second));
    EXPECT_FALSE(placed.IsGlowing());
    MoveHeld(ScreenOf({2, 3}));
    EXPECT_EQ(Input().GetGridMerge(), nullptr);
    EXPECT_EQ(Input().GetGridSlot(), nullptr);
    Release(ScreenOf({2, 3}));
    // The refused item glides home, so the test waits for the glide before it looks at the end
    // state.
    Step(c_GlideFrames);
    EXPECT_FALSE(log.isMerge);
    EXPECT_FALSE(log.itemOnBoardAtRelease) << "listeners see the state before the outcome";
    EXPECT_TRUE(second.IsAttachedToBoard());
    // Three items at the start, less the placed archer, leaves two: the second archer returned and
    // was not lost or doubled.
    EXPECT_EQ(Items().size(), 2u);
    EXPECT_EQ(placed.GetMergeLevel(), 1);
    EXPECT_FALSE(EntityOf<game::GridGPObject>(second).IsAttachedToGrid());
}

TEST_F(InputManagerTest, AnObjectTakenFromTheGridAndReleasedOffItReturnsToTheBoard) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    auto& object = EntityOf<game::GridGPObjectUnit>(archer);
    Drag(ScreenOf(archer), ScreenOf({2, 3}));
    ASSERT_TRUE(Cell({2, 3}).IsBusy());

    Press(ScreenOf(object));
    EXPECT_FALSE(Cell({2, 3}).IsBusy()) << "lifting an object frees its cells at once";
    EXPECT_EQ(object.GetTransform().GetParent(), nullptr);
    // A point off to the right of the choice board's position, chosen so that no cell lies under
    // it.
    const glm::vec2 offGrid = ScreenOf(Choices().GetBoardPos() + glm::vec3(4.2f, 0.f, 0.f));
    MoveHeld(offGrid);
    Release(offGrid);
    Step(c_GlideFrames);
    EXPECT_TRUE(archer.IsAttachedToBoard());
    // A returning item joins the end of the list instead of taking its old place.
    EXPECT_EQ(Items().back(), &archer);
    EXPECT_EQ(Items().size(), 3u);
}

TEST_F(InputManagerTest, LiftingAUnitObjectRemovesItsUnitsAndPlacingItAgainBringsNewOnes) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    auto& object = EntityOf<game::GridGPObjectUnit>(archer);
    Drag(ScreenOf(archer), ScreenOf({2, 3}));
    // Held as a Ref so that it turns false when the unit is destroyed; a raw pointer couldn't show
    // that.
    const engine::Ref<game::CombatUnit_Ally> first(game::Raft::Instance()->GetUnit({2, 3}));
    ASSERT_TRUE(first);

    Press(ScreenOf(object));
    Step();
    EXPECT_FALSE(first) << "the unit leaves the raft as soon as its object is lifted";
    EXPECT_EQ(game::Raft::Instance()->GetUnit({2, 3}), nullptr);
    MoveHeld(ScreenOf({1, 4}));
    Release(ScreenOf({1, 4}));
    // A new unit stands on the new cell, and the old cell stays empty.
    EXPECT_NE(game::Raft::Instance()->GetUnit({1, 4}), nullptr);
    EXPECT_EQ(game::Raft::Instance()->GetUnit({2, 3}), nullptr);
}

TEST_F(InputManagerTest, ThePressPicksTheNearerOfTwoOverlappingItems) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    auto& object = EntityOf<game::GridGPObjectUnit>(archer);
    Drag(ScreenOf(archer), ScreenOf({2, 3}));
    // After the first archer has left, the list is the other archer and then the piece, so the
    // piece has index 1.
    game::ChoiceItem& pieceItem = *Items()[1];
    auto& piece = EntityOf<game::GridGPNewSlot>(pieceItem);
    const glm::vec3 onObject = object.GetMainBlock()->GetTransform().GetPosition();

    struct Case {
        float pieceZ;
        bool pieceIsNearer;
    };
    // The grid camera looks along +z, so a smaller z is nearer to it; the object stands at z = -1.5.
    for (const Case& test : {Case{-2.2f, true}, Case{-0.5f, false}}) {
        // A running glide would move the piece away from the position set on the next line.
        pieceItem.StopAllSequences();
        piece.GetTransform().SetPosition({onObject.x, onObject.y, test.pieceZ});
        // The press finds items by their colliders, so the piece must have them on to be a
        // candidate at all.
        piece.EnableColliders(true);
        Press(ScreenOf(onObject));
        if (test.pieceIsNearer) {
            EXPECT_EQ(Input().GetHoldGridNewSlot(), &piece);
            EXPECT_EQ(Input().GetHoldGridObject(), nullptr);
        } else {
            EXPECT_EQ(Input().GetHoldGridObject(), &object);
            EXPECT_EQ(Input().GetHoldGridNewSlot(), nullptr);
        }
        // Put whatever was lifted back where it was.
        MoveHeld(ScreenOf({2, 3}));
        // This returns either item to its place: the object's own cell is free again and takes it,
        // while the piece is refused on a raft cell and goes back to the board.
        Release(ScreenOf({2, 3}));
        // The piece must be home before the next case moves it again.
        Step(c_GlideFrames);
    }
}

TEST_F(InputManagerTest, ATwoBlockPieceIsRefusedAgainstTheRaftAndAcceptedOverTwoFreeLockedCells) {
    StartFight();
    // The raft starts on columns 1 to 3 and rows 2 to 4; the piece is a column of two blocks.
    game::ChoiceItem& item = DealNewSlot("NewSlot_two_column");
    auto& piece = EntityOf<game::GridGPNewSlot>(item);
    // Taken before the press, to show later that no cell other than the two covered ones changed.
    const std::vector<glm::ivec2> lockedBefore = [&] {
        std::vector<glm::ivec2> locked;
        for (const auto& column : Grid().GetSlots()) {
            for (const auto& slot : column) {
                if (slot->IsLocked()) {
                    locked.push_back(slot->GetCoords());
                }
            }
        }
        return locked;
    }();
    const size_t raftPlanks = game::Raft::Instance()->GetSlotKeys().size();

    Press(ScreenOf(item));
    ASSERT_EQ(Input().GetHoldGridNewSlot(), &piece);
    EXPECT_TRUE(Cell({1, 1}).GetSelector()->IsActiveSelf());
    // Cell (1, 0) doesn't touch the raft itself, but it is covered when the piece stands on (1, 0)
    // and (1, 1), and (1, 1) borders the raft cell (1, 2).
    EXPECT_TRUE(Cell({1, 0}).GetSelector()->IsActiveSelf());
    EXPECT_FALSE(Cell({0, 0}).GetSelector()->IsActiveSelf())
        << "no placement of the piece there touches the raft";
    EXPECT_FALSE(Cell({1, 2}).GetSelector()->IsActiveSelf()) << "raft cells show no selector";

    // Main block on (1, 1): its partner (1, 2) is raft.
    MoveHeld(ScreenOf({1, 1}));
    // A piece needs all its cells locked. One good cell out of two is not enough, and no partial
    // result is kept in the eligible list.
    EXPECT_EQ(Input().GetGridSlot(), nullptr);
    EXPECT_TRUE(Input().GetElligibleGridSlots().empty());
    // Main block on (1, 0): (1, 0) and (1, 1) are both locked and free.
    MoveHeld(ScreenOf({1, 0}));
    EXPECT_EQ(Input().GetGridSlot(), &Cell({1, 0}));
    EXPECT_EQ(Input().GetElligibleGridSlots().size(), 2u);
    // The highlight covers the whole shape, so the cell under the second block grows too.
    EXPECT_FLOAT_EQ(Cell({1, 1}).GetTransform().GetLocalScale().x, game::GridGPSlot::c_HighlightScale);

    const engine::Ref<game::ChoiceItem> handle(&item);
    Release(ScreenOf({1, 0}));
    // Dropping a piece unlocks the cells under it, and each gets a plank on the raft.
    EXPECT_FALSE(Cell({1, 0}).IsLocked());
    EXPECT_FALSE(Cell({1, 1}).IsLocked());
    EXPECT_FLOAT_EQ(Cell({1, 1}).GetTransform().GetLocalScale().x, 1.f);
    EXPECT_FALSE(Cell({1, 1}).GetSelector()->IsActiveSelf());
    // The release clears the list of marked cells as well as the markers themselves.
    EXPECT_TRUE(Input().GetSelectorGridSlots().empty());
    EXPECT_TRUE(game::Raft::Instance()->HasSlot({1, 0}));
    EXPECT_TRUE(game::Raft::Instance()->HasSlot({1, 1}));
    EXPECT_EQ(game::Raft::Instance()->GetSlotKeys().size(), raftPlanks + 2);
    size_t stillLocked = 0;
    for (const glm::ivec2 coords : lockedBefore) {
        stillLocked += Cell(coords).IsLocked() ? 1 : 0;
    }
    EXPECT_EQ(stillLocked, lockedBefore.size() - 2) << "only the highlighted cells became raft";
    // The used-up item is gone after one more frame, so the Ref is checked after this step.
    Step();
    EXPECT_FALSE(handle) << "the piece is used up";
}

TEST_F(InputManagerTest, ThePieceReleasedOnARefusedCellGoesBackToTheBoard) {
    StartFight();
    game::ChoiceItem& item = DealNewSlot("NewSlot_two_column");
    // The second block would land on (1, 2), which is already raft, so the release has no cell to
    // use.
    Drag(ScreenOf(item), ScreenOf({1, 1}));
    EXPECT_TRUE(Cell({1, 1}).IsLocked());
    EXPECT_TRUE(item.IsAttachedToBoard());
    // Selectors have to vanish after a refused drop too, not just after a successful one.
    EXPECT_FALSE(Cell({1, 0}).GetSelector()->IsActiveSelf());
}

// Covers both moments at which the lock can be set: before a press, where nothing is lifted, and
// during a hold, where the item must stay in hand.
TEST_F(InputManagerTest, TheInputLockIgnoresPressAndRelease) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    Input().SetInputLockRule(true);
    Press(ScreenOf(archer));
    EXPECT_FALSE(Input().IsHolding());
    Release(ScreenOf(archer));

    Input().SetInputLockRule(false);
    Press(ScreenOf(archer));
    ASSERT_TRUE(Input().IsHolding());
    Input().SetInputLockRule(true);
    MoveHeld(ScreenOf({2, 3}));
    Release(ScreenOf({2, 3}));
    // The lock neither drops nor returns the held item; it just waits for a release that counts.
    EXPECT_TRUE(Input().IsHolding()) << "the release was ignored";
    EXPECT_FALSE(Cell({2, 3}).IsBusy());
    Input().SetInputLockRule(false);
    // A new press while an item is held keeps that item, and the release after it completes the
    // placement on (2, 3).
    Press(ScreenOf({2, 3}));
    Release(ScreenOf({2, 3}));
    EXPECT_FALSE(Input().IsHolding());
    EXPECT_TRUE(Cell({2, 3}).IsBusy());
}

TEST_F(InputManagerTest, TheChoiceItemRuleLetsOnlyThatItemBePickedUp) {
    StartFight();
    // The rule names the second archer, so a press on the first must be ignored.
    Input().SetChoiceItemRule(true, &Archer(1));
    Press(ScreenOf(Archer(0)));
    EXPECT_FALSE(Input().IsHolding());
    // Ends the ignored press, so that the next one starts from a released state.
    Release(ScreenOf(Archer(0)));
    Press(ScreenOf(Archer(1)));
    EXPECT_TRUE(Input().IsHolding());
}

TEST_F(InputManagerTest, TheGridSlotRuleAcceptsOnlyItsCell) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    auto& object = EntityOf<game::GridGPObjectUnit>(archer);
    // Binds one object to one cell and shows the tutorial highlight on that cell alone.
    Input().SetGridSlotRule(true, &object, &Cell({2, 2}));
    EXPECT_TRUE(Cell({2, 2}).GetTutoHighlight()->IsActiveSelf());
    EXPECT_FALSE(Cell({2, 3}).GetTutoHighlight()->IsActiveSelf());

    Drag(ScreenOf(archer), ScreenOf({2, 3}));
    // Cell (2, 3) is free raft and would normally do; the rule alone refuses it, and the archer
    // goes back to the board.
    EXPECT_FALSE(object.IsAttachedToGrid());
    EXPECT_TRUE(archer.IsAttachedToBoard());
    Drag(ScreenOf(archer), ScreenOf({2, 2}));
    EXPECT_EQ(object.GetGridSlot(), &Cell({2, 2}));

    // Switching the rule off takes no object or cell, and also hides the highlight that switching
    // it on had shown.
    Input().SetGridSlotRule(false, nullptr, nullptr);
    EXPECT_FALSE(Cell({2, 2}).GetTutoHighlight()->IsActiveSelf());
}

TEST_F(InputManagerTest, AnItemHeldWhenTheFightEndsGoesBackWhereItCameFromAndInputStops) {
    StartFight();
    game::ChoiceItem& archer = Archer(0);
    auto& placed = EntityOf<game::GridGPObjectUnit>(archer);
    Drag(ScreenOf(archer), ScreenOf({2, 3}));
    ASSERT_EQ(placed.GetGridSlot(), &Cell({2, 3}));
    // The piece is the last item, behind the remaining archer.
    game::ChoiceItem& piece = *Items().back();
    const engine::Ref<game::ChoiceItem> pieceRef(&piece);

    struct Case {
        const char* what;
        bool fromGrid;
    };
    for (const Case& held :
         {Case{"an object lifted from the grid", true}, Case{"a piece from the board", false}}) {
        SCOPED_TRACE(held.what);
        // The pass before ended with OnGameFinished, which stops input; without this call the
        // second press would lift nothing.
        Input().OnGameStarted();
        Press(held.fromGrid ? ScreenOf(placed) : ScreenOf(piece));
        ASSERT_TRUE(Input().IsHolding());
        // The item hovers over another cell when the fight ends, so a held object has a new place
        // in reach that it must not take.
        MoveHeld(ScreenOf({2, 4}));
        Input().OnGameFinished();
        EXPECT_FALSE(Input().IsHolding());
        EXPECT_EQ(Input().GetGridSlot(), nullptr);
        // The hovered cell with its neighbours below and to the right, where the second block of a
        // two-block shape could have left a highlight.
        for (const glm::ivec2 cell : {glm::ivec2{2, 4}, glm::ivec2{2, 5}, glm::ivec2{3, 4}}) {
            EXPECT_FLOAT_EQ(Cell(cell).GetTransform().GetLocalScale().x, 1.f) << "no highlight is left";
        }
        if (held.fromGrid) {
            // The object returns to the cell it was lifted from, not to (2, 4) under the pointer,
            // and that cell is busy again.
            EXPECT_EQ(placed.GetGridSlot(), &Cell({2, 3}));
            EXPECT_TRUE(Cell({2, 3}).IsBusy());
            EXPECT_EQ(placed.GetTransform().GetParent(), game::GridManager::Instance()->GetGridParentTr());
        } else {
            ASSERT_TRUE(pieceRef);
            EXPECT_TRUE(piece.IsAttachedToBoard());
        }
        // Input after the end is ignored: a press lifts nothing.
        Press(ScreenOf(placed));
        Release(ScreenOf(placed));
        EXPECT_FALSE(Input().IsHolding());
        EXPECT_EQ(placed.GetGridSlot(), &Cell({2, 3}));
    }
}

TEST_F(InputManagerTest, APressOnAPopupOrTheCardScreenOverTheBoardLiftsNothing) {
    StartFight();
    // Refs let the loop assert that the items still exist before it uses them.
    const engine::Ref<game::ChoiceItem> placedItem(&Archer(0));
    ASSERT_TRUE(placedItem);
    const engine::Ref<game::GridGPObject> placed(&EntityOf<game::GridGPObject>(*placedItem));
    Drag(ScreenOf(*placedItem), ScreenOf({2, 3}));
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->GetGridSlot(), &Cell({2, 3}));
    const engine::Ref<game::ChoiceItem> onBoard(Items().front());
    ASSERT_TRUE(onBoard);

    struct Case {
        const char* what;
        bool isPausePopup;
    };
    // The popup case comes first because it closes its screen at the end; the card choice stays
    // open, so nothing could follow it.
    for (const Case& screen :
         {Case{"the pause popup and its shade", true}, Case{"the card choice screen", false}}) {
        SCOPED_TRACE(screen.what);
        if (screen.isPausePopup) {
            Tap(*FindNamed<engine::RectTransform>("PauseButton"));
        } else {
            game::CardManager::Instance()->ShowChoice();
            Step(c_GlideFrames);
        }
        // Tries an item on the choice board and an object on the grid, since both can be lifted
        // when no screen lies over them.
        for (const glm::vec2 point : {ScreenOf(*onBoard), ScreenOf(*placed)}) {
            Press(point);
            EXPECT_FALSE(Input().IsHolding());
            // The move and release run to the end, so a hold that began unseen would show up as a
            // changed position.
            MoveHeld(ScreenOf({2, 5}));
            Release(ScreenOf({2, 5}));
        }
        ASSERT_TRUE(onBoard);
        ASSERT_TRUE(placed);
        EXPECT_TRUE(onBoard->IsAttachedToBoard());
        EXPECT_EQ(placed->GetGridSlot(), &Cell({2, 3}));
        if (screen.isPausePopup) {
            // Once the popup is closed the same press lifts the item again.
            Tap(*FindNamed<engine::RectTransform>("ResumeButton"));
            Press(ScreenOf(*placed));
            // Shows that the earlier presses failed because of the popup and not because the point
            // missed the object.
            EXPECT_EQ(Input().GetHoldGridObject(), placed.Get());
            Release(ScreenOf({2, 3}));
            Step(c_GlideFrames);
            EXPECT_EQ(placed->GetGridSlot(), &Cell({2, 3}));
        }
    }
}

/// A stat bonus made for the test: a one-block object that upgrades the units next to it.
class TestStatBonus : public game::GridGPObject {
public:
    using game::GridGPObject::GridGPObject;
    // The one difference from a plain object; holding it over a cell marks the units around that
    // cell.
    bool IsStatBonus() const override { return true; }
};

TEST_F(InputManagerTest, HoldingAStatBonusNextToUnitObjectsShowsTheirUpgradeMarkers) {
    StartFight();
    auto& left = EntityOf<game::GridGPObjectUnit>(Archer(0));
    Drag(ScreenOf(Archer(0)), ScreenOf({1, 3}));
    // Left at level 0, this archer would be equal to the second one. Level 1 rules out a merge, so
    // two separate units stand on the raft.
    left.SetMergeLevel(false, 1); // no merge with the other archer
    auto& right = EntityOf<game::GridGPObjectUnit>(Archer(0));
    Drag(ScreenOf(Archer(0)), ScreenOf({3, 3}));
    ASSERT_TRUE(right.IsAttachedToGrid());

    engine::GameObject& root = m_Engine.GetScene()->CreateGameObject("TestBonus");
    // Inactive while the components and blocks are added, so that they wake up together once the
    // object is complete.
    root.SetActive(false);
    auto& bonus = root.AddComponent<TestStatBonus>();
    // Uses the slot size from the game's content, which this scene's board has, and not the
    // fixture's pitch of 1.
    game::BuildEntityBlocks(bonus, {{0, 0}}, game::Content().gameScene.m_Grid.m_SlotSize,
                            game::c_GridObjectLayer);
    root.AddComponent<game::ChoiceItem>();
    root.SetActive(true);
    bonus.SetData(&m_BonusKind);
    // Puts the bonus on the choice board like a dealt item, so that it can be picked up by a
    // press.
    Choices().GetBoard()->RegisterItem(*game::FindChoiceItem(bonus));

    Press(ScreenOf(bonus));
    // Cell (2, 3) lies between the units on (1, 3) and (3, 3), so both are direct neighbours.
    MoveHeld(ScreenOf({2, 3}));
    EXPECT_TRUE(left.IsUpgradeShown());
    EXPECT_TRUE(right.IsUpgradeShown());
    EXPECT_EQ(Input().GetAroundGridUnits().size(), 2u);
    // From (2, 2) both units are diagonal and share no side with the cell, so the markers must go
    // away again.
    MoveHeld(ScreenOf({2, 2}));
    EXPECT_FALSE(left.IsUpgradeShown());
    EXPECT_FALSE(right.IsUpgradeShown());
    // Cell (1, 4) is directly below (1, 3), so the left unit alone is marked.
    MoveHeld(ScreenOf({1, 4}));
    EXPECT_TRUE(left.IsUpgradeShown());
    EXPECT_FALSE(right.IsUpgradeShown());
    Release(ScreenOf({1, 4}));
    // The markers belong to the hold: they go away on release although the bonus now rests beside
    // the unit.
    EXPECT_FALSE(left.IsUpgradeShown());
    EXPECT_EQ(bonus.GetGridSlot(), &Cell({1, 4}));
}

} // namespace
