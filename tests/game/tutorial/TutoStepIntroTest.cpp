/*
 * Plays the intro through the pointer as a new player would: the greeting, a first board of taught
 * drops, a paid reroll, a second board and the end. Tests drag items and tap the validation button
 * or the highlight, then read the intro step, the overlay, the grid and the coins to see what
 * moved. A test reaches a later phase by playing the ones before it. Items and grid objects are
 * held in Refs and tested again after a drag, so one that has gone fails an assertion instead of
 * being dereferenced.
 */
#include "IntroFixture.h"
#include "engine/ui/EventSystem.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardUI.h"
#include "game/core/FSMManager.h"
#include "game/grid/GridGPObject.h"
#include "game/tutorial/TutoHandUI.h"
#include "game/ui/ProgressionView.h"

#include <gtest/gtest.h>

namespace {

using testing_support::IntroFixture;
using Phase = game::TutoStep_Intro::Phase;

class TutoStepIntroTest : public IntroFixture {};

TEST_F(TutoStepIntroTest, ANewPlayersFightStandsStillOnTheGreeting) {
    StartFight();
    const engine::Ref<game::TutoView> overlay(&Overlay());
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(Intro().IsPlaying());
    EXPECT_EQ(Intro().GetPhase(), Phase::Intro);
    EXPECT_EQ(TimeScale(), 0.f);
    EXPECT_TRUE(overlay->IsVisible());
    EXPECT_TRUE(overlay->IsInputFilterEnabled());
    EXPECT_FALSE(overlay->IsMaskContainerEnabled());
    EXPECT_TRUE(overlay->IsValidationButtonEnabled());
    EXPECT_EQ(overlay->GetTutoText(), Intro().GetSettings().m_IntroLine.m_Text);
    EXPECT_EQ(overlay->GetCharacterSprite(), "tuto_congrats");
    EXPECT_EQ(overlay->GetTutoTextContainer()->GetAnchoredPosition().y,
              Intro().GetSettings().m_IntroLine.m_YPos);

    // Nothing can be dragged yet, and the interface below the overlay does not take the press.
    game::ChoiceItem& archer = *Items()[0];
    Press(ScreenOf(archer));
    // Read between press and release, because after the release nothing would be held in either
    // case.
    EXPECT_FALSE(Input().IsHolding());
    Release(ScreenOf(archer));
    const glm::vec2 reroll =
        RerollButton().GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
    // Asked at the reroll button's own centre, where the button would be the target if the overlay
    // let the press past.
    EXPECT_NE(engine::EventSystem::FindPressTarget(reroll), &RerollButton());
}

TEST_F(TutoStepIntroTest, EachLineTeachesOneItemAndOnlyTheTaughtDropMovesOn) {
    StartFight();
    TapValidation();
    ASSERT_EQ(Intro().GetPhase(), Phase::FirstBoard);
    // The list is taken once, before any drop, so indices 0 and 1 keep naming the first two taught
    // items whatever the drops do to the board.
    const std::vector<engine::Ref<game::ChoiceItem>> items = ItemRefs();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Intro().GetTaughtItem(), items[0].Get());
    EXPECT_EQ(Overlay().GetCharacterSprite(), "tuto_explain");
    EXPECT_EQ(Overlay().GetTutoText(), Intro().GetSettings().m_FirstBoardLines[0].m_Text);
    ASSERT_EQ(Overlay().GetTutoHands().size(), 1u);
    EXPECT_EQ(Overlay().GetTutoHands()[0]->GetInteraction(), game::TutoHandUI::InteractionType::MOVE);
    EXPECT_TRUE(Overlay().GetTutoHands()[0]->IsWorldSpace());
    // The highlight over the grid lets every touch through.
    ASSERT_EQ(Overlay().GetMasks().size(), 1u);
    EXPECT_FALSE(Overlay().GetMasks()[0]->GetButton()->IsInteractable());

    // Only the taught item can be taken.
    Press(ScreenOf(*items[1]));
    EXPECT_FALSE(Input().IsHolding());
    Release(ScreenOf(*items[1]));

    // Another free raft cell refuses it while the line lasts, and the same line stays.
    const glm::ivec2 taught = Intro().GetTaughtSlot()->GetCoords();
    EXPECT_EQ(taught, glm::ivec2(2, 3));
    Drag(ScreenOf(*items[0]), ScreenOf(glm::ivec2(1, 2)));
    ASSERT_TRUE(items[0]);
    EXPECT_TRUE(items[0]->IsAttachedToBoard());
    EXPECT_EQ(Intro().GetBoardLineIndex(), 0);

    Drag(ScreenOf(*items[0]), ScreenOf(taught));
    ASSERT_TRUE(items[0]);
    // The item still exists after its drop and names its entity, so the cell can be checked for
    // that very entity and not just for being filled.
    EXPECT_EQ(Cell(taught).GetEntity(), items[0]->GetEntity());
    EXPECT_EQ(Intro().GetBoardLineIndex(), 1);
    EXPECT_EQ(Intro().GetTaughtItem(), items[1].Get());
    EXPECT_EQ(Overlay().GetTutoText(), Intro().GetSettings().m_FirstBoardLines[1].m_Text);
}

TEST_F(TutoStepIntroTest, AMergeLineMovesOnOnlyWhenTheItemMerges) {
    StartFight();
    TapValidation();
    // This line puts down the object that the second line's item must merge with, so it has to be
    // played first.
    PlayTaughtLine();
    const engine::Ref<game::ChoiceItem> second(Intro().GetTaughtItem());
    ASSERT_TRUE(second);
    Step(); // the hand finds the object placed by the previous line
    ASSERT_NE(Intro().GetTaughtMergeTarget(), nullptr);
    EXPECT_EQ(Overlay().GetTutoHands().size(), 1u);

    // Placed on a free cell instead: the grid takes it, the line stays.
    Drag(ScreenOf(*second), ScreenOf(glm::ivec2(1, 2)));
    ASSERT_TRUE(second);
    // A placing line refuses other cells, but a merge line lets the item land on any free one such
    // as (1, 2); only the merge itself counts as progress.
    EXPECT_EQ(Cell({1, 2}).GetEntity(), second->GetEntity());
    EXPECT_EQ(Intro().GetBoardLineIndex(), 1);

    // Dragged from there onto its equal: merged, and the next line plays.
    const engine::Ref<game::GridGPObject> target(Intro().GetTaughtMergeTarget());
    ASSERT_TRUE(target);
    Drag(ScreenOf(glm::ivec2(1, 2)), ScreenOf(*target));
    // The object dropped onto is the one that must survive the merge, so its Ref is tested again
    // before its level is read.
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetMergeLevel(), 1);
    EXPECT_EQ(Intro().GetBoardLineIndex(), 2);
}

TEST_F(TutoStepIntroTest, TheRerollTapDealsTheSecondBoardAndTheLastDropEndsTheStep) {
    StartFight();
    EXPECT_EQ(Coins(), Tutorial().GetIntroILCBonus());
    TapValidation();
    // The first board holds three items, and each takes one line.
    for (int line = 0; line < 3; ++line) {
        PlayTaughtLine();
    }
    ASSERT_EQ(Intro().GetPhase(), Phase::Reroll);
    EXPECT_EQ(Overlay().GetCharacterSprite(), "tuto_action");
    ASSERT_EQ(Overlay().GetMasks().size(), 1u);
    // Here the highlight takes the tap itself, unlike on the board lines, where it lets touches
    // through to the grid.
    EXPECT_TRUE(Overlay().GetMasks()[0]->GetButton()->IsInteractable());
    // Read before the tap, so the coins are checked against the price in force when the reroll is
    // bought.
    const int price = Choices().GetRerollPrice();

    TapMask();
    Step(c_GlideFrames);
    ASSERT_EQ(Intro().GetPhase(), Phase::SecondBoard);
    EXPECT_EQ(Coins(), Tutorial().GetIntroILCBonus() - price);
    EXPECT_EQ(Choices().GetRerollIndex(), 1);
    EXPECT_EQ(Items().size(), Tutorial().GetIntroSecondChoices().size());
    // One line is played for each item of the second deal, so the loop follows the length of that
    // list and its last drop ends the step.
    for (std::size_t line = 0; line < Tutorial().GetIntroSecondChoices().size(); ++line) {
        PlayTaughtLine();
    }

    EXPECT_EQ(Intro().GetPhase(), Phase::End);
    EXPECT_FALSE(Intro().IsPlaying());
    EXPECT_TRUE(Intro().IsDone());
    // The value is checked as well as the key, because only a saved 1 keeps the intro from playing
    // at the next load; a 0 or a 2 would let it play again.
    EXPECT_TRUE(IntroKeySaved(1));
    EXPECT_FALSE(Tutorial().IsPlayingTuto());
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_FALSE(Overlay().IsVisible());
    EXPECT_EQ(Intro().GetTaughtItem(), nullptr);
    // The fight is free again: the grid object placed first can be taken and put on any free cell.
    const engine::Ref<game::GridGPEntity> first(Cell({2, 3}).GetEntity());
    ASSERT_TRUE(first);
    Drag(ScreenOf(glm::ivec2(2, 3)), ScreenOf(glm::ivec2(3, 3)));
    ASSERT_TRUE(first);
    EXPECT_EQ(Cell({3, 3}).GetEntity(), first.Get());
}

TEST_F(TutoStepIntroTest, TheNextChapterOpensOnThePreparationScreenWithRandomDeals) {
    StartFight();
    PlayWholeIntro();
    ASSERT_TRUE(Intro().IsDone());
    // The store is left untouched between the two games, so this load finds what the end of the
    // intro saved.
    LoadGame();
    Step();
    EXPECT_EQ(game::FSMManager::Instance()->GetCurrentPhase(), game::GamePhase::PREPARATION);
    EXPECT_FALSE(Tutorial().IsPlayingTuto());
    EXPECT_FALSE(Overlay().IsVisible());
}

TEST_F(TutoStepIntroTest, ABoardPlaysOneLinePerItemWhateverTheListsHold) {
    // Loads without stepping, because the longer lists must be in place before the step that
    // starts the intro.
    LoadGame();
    game::TutoStep_Intro::Settings settings = Intro().GetSettings();
    // Two more lines and rules than the board has items.
    for (int extra = 0; extra < 2; ++extra) {
        // Copies of the front entry are enough, as only the number matters: five lines and rules
        // for three items.
        settings.m_FirstBoardLines.push_back(settings.m_FirstBoardLines.front());
        settings.m_FirstBoardRules.push_back(settings.m_FirstBoardRules.front());
    }
    Intro().SetSettings(settings);
    Step();
    Step(c_GlideFrames);
    TapValidation();
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(Intro().GetPhase(), Phase::FirstBoard);
        PlayTaughtLine();
    }
    EXPECT_EQ(Intro().GetPhase(), Phase::Reroll);
    // The index stops at the number of items, so the two extra lines, at 3 and 4, are never
    // played.
    EXPECT_EQ(Intro().GetBoardLineIndex(), 3);
}

TEST_F(TutoStepIntroTest, TheValidationEventOutsideTheGreetingChangesNothing) {
    StartFight();
    TapValidation();
    ASSERT_EQ(Intro().GetPhase(), Phase::FirstBoard);
    EXPECT_FALSE(Overlay().IsValidationButtonEnabled());
    // The button is hidden; even its event, raised anyway, is ignored.
    Overlay().OnValidationButton();
    EXPECT_EQ(Intro().GetPhase(), Phase::FirstBoard);
    // The index is checked beside the phase, since an event wrongly accepted could skip a line
    // without leaving the board.
    EXPECT_EQ(Intro().GetBoardLineIndex(), 0);
    for (int line = 0; line < 3; ++line) {
        PlayTaughtLine();
    }
    Overlay().OnValidationButton();
    // The reroll phase ignores the event too: it waits for the tap on its highlight.
    EXPECT_EQ(Intro().GetPhase(), Phase::Reroll);
}

TEST_F(TutoStepIntroTest, TimeRunsAgainOnlyWhenNoOtherPauseHoldsTheGame) {
    StartFight();
    // A card choice opens while the intro still teaches (it holds the game paused for a reason of its
    // own).
    game::CardManager::Instance()->ShowChoice();
    ASSERT_TRUE(game::CardManager::Instance()->IsPlayingChoice());
    PlayWholeIntro();
    ASSERT_TRUE(Intro().IsDone());
    // Two pauses were held at once and the end of the intro released only its own, so the scale
    // must not return to 1 yet.
    EXPECT_EQ(TimeScale(), 0.f) << "the card choice still holds the game";

    // The card is picked through the pointer; the end of the choice lets time run.
    Step(30);
    const game::CardChoiceView& view = *game::CardChoiceView::Instance();
    // Guards the front() below, which is undefined on an empty list.
    ASSERT_FALSE(view.GetCardUIs().empty());
    const engine::Ref<game::CardUI> card = view.GetCardUIs().front();
    ASSERT_TRUE(card);
    Tap(*card->GetGameObject().GetComponent<engine::RectTransform>());
    Step(60);
    EXPECT_FALSE(game::CardManager::Instance()->IsPlayingChoice());
    EXPECT_EQ(TimeScale(), 1.f);
}

TEST_F(TutoStepIntroTest, ARestartBeforeTheEndReplaysTheWholeIntroWithItsCoins) {
    StartFight();
    TapValidation();
    PlayTaughtLine();
    // Makes sure the restart happens partway, with one line done, so there is progress for it to
    // discard.
    ASSERT_EQ(Intro().GetBoardLineIndex(), 1);
    EXPECT_FALSE(Store().HasKey("TutoIntro"));

    StartFight();
    EXPECT_EQ(Intro().GetPhase(), Phase::Intro);
    EXPECT_TRUE(Intro().IsPlaying());
    // Exactly one bonus: the coins of the abandoned run must not be added to those of the new one.
    EXPECT_EQ(Coins(), Tutorial().GetIntroILCBonus());
    EXPECT_EQ(Items().size(), Tutorial().GetIntroFirstChoices().size());
}

} // namespace
