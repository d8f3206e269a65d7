/*
 * Checks the row of offers under the grid: what is dealt, what a reroll costs, and how items are
 * reordered, dragged off and destroyed. Tests start a fight either with the scripted intro sets
 * or, with StartFight(true), with random deals, then act through the pointer, the reroll button or
 * the board's own calls. Destroyed items vanish at the end of a frame, so tests hold handles to
 * them and step once before looking. Content shares are checked by counting over many deals.
 */
#include "BoardSceneFixture.h"
#include "engine/log/Log.h"
#include "game/core/Constants.h"
#include "game/world/VibrationManager.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using testing_support::BoardSceneFixture;

// Adds a readable view of the row to the scene fixture, so that a whole deal can be compared in
// one expectation.
class ChoiceBoardTest : public BoardSceneFixture {
protected:
    // The keys follow the row from left to right. Objects and new-slot pieces keep their data
    // under different types, hence the two casts. An entity of neither type adds no key, so the
    // list comes out shorter and the comparison fails.
    std::vector<std::string> KindsOnBoard() {
        std::vector<std::string> keys;
        for (game::ChoiceItem* item : Items()) {
            game::GridGPEntity* entity = item->GetEntity();
            // The data is read unchecked, so an object on the board must have been given its kind.
            if (auto* object = dynamic_cast<game::GridGPObject*>(entity)) {
                keys.push_back(object->GetObjectData()->m_Key);
            } else if (auto* piece = dynamic_cast<game::GridGPNewSlot*>(entity)) {
                keys.push_back(piece->GetData()->m_Key);
            }
        }
        return keys;
    }
};

TEST_F(ChoiceBoardTest, TheIntroDealsItsFirstScriptedSetThenTheSecondOnTheFirstReroll) {
    StartFight();
    EXPECT_EQ(KindsOnBoard(), (std::vector<std::string>{"archer", "archer", "NewSlot_two_row"}));
    // The row: equal spacing with one spacing of margin at both ends, under the grid.
    const glm::vec3 board = Choices().GetBoardPos();
    const std::vector<game::ChoiceItem*> items = Items();
    for (int index = 0; index < 3; ++index) {
        const glm::vec3 position = items[static_cast<size_t>(index)]->GetTransform().GetPosition();
        // Three items make four equal gaps, and with 2.25 per gap the row spans 9. The items
        // therefore stand at -2.25, 0 and +2.25 from the board's centre.
        EXPECT_NEAR(position.x, board.x - 2.25f + 2.25f * static_cast<float>(index), 1e-4f);
        EXPECT_NEAR(position.y, board.y, 1e-4f);
        EXPECT_TRUE(items[static_cast<size_t>(index)]->IsAttachedToBoard());
        EXPECT_FLOAT_EQ(items[static_cast<size_t>(index)]->GetTransform().GetLocalScale().x,
                        game::Constants::c_ChoiceItemScale);
    }
    EXPECT_EQ(dynamic_cast<game::GridGPObjectUnit*>(items[0]->GetEntity())->GetUnitIndex(), 0);

    EarnCoins(10);
    // Only the difference is checked, so coins the player already holds do not matter.
    const int before = Coins();
    TapReroll();
    EXPECT_EQ(KindsOnBoard(), (std::vector<std::string>{"spearman", "NewSlot_one", "brute", "Bonus_heal_raft",
                                                        "Bonus_stat_up_damage"}));
    EXPECT_EQ(Coins(), before - 10);
}

// Each price is 10 * 1.2^n rounded on its own, not the last price raised by a fifth. For n = 4
// this gives 20.7, so 21, where growing the rounded 17 would give 20.4, so 20.
TEST_F(ChoiceBoardTest, RerollPricesGrowByAFifthRoundedHalfToEven) {
    StartFight(true);
    // Far more than the 16 prices together, so no reroll is refused for lack of coins.
    EarnCoins(100000);
    std::vector<int> prices;
    for (int reroll = 0; reroll < 16; ++reroll) {
        prices.push_back(Choices().GetRerollPrice());
        const int before = Coins();
        TapReroll();
        EXPECT_EQ(before - Coins(), prices.back()) << "reroll " << reroll;
    }
    EXPECT_EQ(prices, (std::vector<int>{10, 12, 14, 17, 21, 25, 30, 36, 43, 52, 62, 74, 89, 107, 128, 154}));
    // After 16 rerolls the button shows the price for n = 16: 10 * 1.2^16 = 184.9, shown as 185.
    EXPECT_EQ(RerollPriceText(), "185");
}

// This fight starts without coins, so the 10 earned are the whole purse: they open the button, pay
// the first reroll and leave 0 against the next price of 12.
TEST_F(ChoiceBoardTest, ExactlyTheFirstPriceBuysOneRerollAndLeavesTheButtonShut) {
    StartFight(true);
    EXPECT_EQ(RerollPriceText(), "10");
    EXPECT_FALSE(RerollButton().IsInteractable());
    EarnCoins(10);
    EXPECT_TRUE(RerollButton().IsInteractable());
    // Handles, not pointers, since these items are about to be destroyed and the test must be able
    // to ask whether they still exist.
    const std::vector<engine::Ref<game::ChoiceItem>> first = ItemRefs();

    TapReroll();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Choices().GetRerollIndex(), 1);
    EXPECT_EQ(RerollPriceText(), "12");
    EXPECT_FALSE(RerollButton().IsInteractable());
    Step();
    for (const engine::Ref<game::ChoiceItem>& item : first) {
        EXPECT_FALSE(item) << "the old offers are gone";
    }

    // Unaffordable: the board, the index and the coins stay as they are; only the haptic plays.
    game::VibrationManager::Instance()->EnableVibrations(true);
    engine::LogCapture capture;
    const std::vector<game::ChoiceItem*> second = Items();
    // Calls the handler directly because the button is not interactable at this point. The handler
    // must refuse by itself.
    Choices().OnRerollButton();
    Step();
    // Compares pointers, so the very same items must still stand in the same order, not just items
    // of the same kinds.
    EXPECT_EQ(Items(), second);
    EXPECT_EQ(Choices().GetRerollIndex(), 1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Haptic: light impact"));
}

// Looks at 40 deals, starting with the one made by the start of the fight. Each must hold a unit,
// and over all deals units must turn up at every one of the three places.
TEST_F(ChoiceBoardTest, EveryRandomDealHoldsAUnitObjectAtARandomPlace) {
    StartFight(true);
    EarnCoins(1000000);
    std::set<size_t> unitPlaces;
    bool firstIsNotAlwaysAUnit = false;
    for (int deal = 0; deal < 40; ++deal) {
        const std::vector<game::ChoiceItem*> items = Items();
        ASSERT_EQ(items.size(), 3u);
        bool hasUnit = false;
        for (size_t place = 0; place < items.size(); ++place) {
            if (dynamic_cast<game::GridGPObjectUnit*>(items[place]->GetEntity()) != nullptr) {
                hasUnit = true;
                unitPlaces.insert(place);
            } else if (place == 0) {
                // Catches a deal that always leaves its guaranteed unit at the front. The set of
                // places would not show that, as the other two items can be units too.
                firstIsNotAlwaysAUnit = true;
            }
        }
        EXPECT_TRUE(hasUnit) << "deal " << deal;
        Choices().Reroll();
    }
    EXPECT_EQ(unitPlaces.size(), 3u);
    EXPECT_TRUE(firstIsNotAlwaysAUnit);
}

TEST_F(ChoiceBoardTest, RandomDealsGiveUnitsPiecesAndBonusesInTheirShares) {
    StartFight(true);
    // A multiple of 3, so the expected counts below divide without a remainder: 1000 units, 400
    // pieces and 400 bonuses.
    constexpr int c_Deals = 600;
    int units = 0;
    int pieces = 0;
    int bonuses = 0;
    for (int deal = 0; deal < c_Deals; ++deal) {
        for (game::ChoiceItem* item : Items()) {
            game::GridGPEntity* entity = item->GetEntity();
            const auto* object = dynamic_cast<game::GridGPObject*>(entity);
            // An object counts as a unit or as a bonus, never both, and a piece is a type of its
            // own. An item that fits none of the three makes the sum below fall short.
            units += object != nullptr && !object->IsBonus() ? 1 : 0;
            bonuses += object != nullptr && object->IsBonus() ? 1 : 0;
            pieces += dynamic_cast<game::GridGPNewSlot*>(entity) != nullptr ? 1 : 0;
        }
        // Calls the board directly, so the 600 deals need neither coins nor the button. The frame
        // stepped next lets the old items be destroyed before more are made.
        Choices().Reroll();
        Step();
    }
    // The first item is a unit; each of the other two is a unit, a piece or a bonus with equal chance:
    // per deal 5/3 units, 2/3 pieces and 2/3 bonuses (within about four standard deviations).
    EXPECT_EQ(units + pieces + bonuses, 3 * c_Deals);
    // The spread comes from 2 * 600 = 1200 free draws at a chance of 1/3: the square root of 1200
    // * 1/3 * 2/3 is about 16, so 60 is a little under four deviations.
    EXPECT_NEAR(units, c_Deals * 5 / 3, 60);
    EXPECT_NEAR(pieces, c_Deals * 2 / 3, 60);
    EXPECT_NEAR(bonuses, c_Deals * 2 / 3, 60);
}

TEST_F(ChoiceBoardTest, AnItemLetGoLeftOfEveryItemGoesFirstAndRightOfAllLast) {
    StartFight();
    const glm::vec3 board = Choices().GetBoardPos();
    game::ChoiceItem* piece = Items()[2];
    // 4.2 lies beyond the outermost place at 2.25 but the item is still taken back by the board,
    // which orders the row by where it was let go.
    Drag(ScreenOf(*piece), ScreenOf(board + glm::vec3(-4.2f, 0.f, 0.f)));
    EXPECT_EQ(Items().front(), piece);
    EXPECT_TRUE(piece->IsAttachedToBoard());
    EXPECT_FALSE(Input().IsHolding());

    Drag(ScreenOf(*piece), ScreenOf(board + glm::vec3(4.2f, 0.f, 0.f)));
    EXPECT_EQ(Items().back(), piece);
    // The piece must land exactly on the last place, not stay where the pointer released it.
    EXPECT_NEAR(piece->GetTransform().GetPosition().x, board.x + 2.25f, 1e-4f);
}

TEST_F(ChoiceBoardTest, ItemsGlideToTheirPlacesInRealTimeWhileTheGameIsPaused) {
    StartFight();
    game::ChoiceItem* piece = Items()[2];
    const glm::vec3 board = Choices().GetBoardPos();
    // With the time scale at 0 game time stands still, so a glide driven by it would never end.
    m_Engine.Context().time.SetTimeScale(0.f);
    Press(ScreenOf(*piece));
    // The drag is done in steps so that the item can be caught in the middle of its glide, right
    // after the release.
    MoveHeld(ScreenOf(board + glm::vec3(-4.2f, 0.f, 0.f)));
    Release(ScreenOf(board + glm::vec3(-4.2f, 0.f, 0.f)));
    EXPECT_TRUE(piece->IsMoving());
    EXPECT_EQ(Input().GetHoldGridNewSlot(), nullptr);
    // A gliding item cannot be picked up.
    Press(ScreenOf(*piece));
    EXPECT_FALSE(Input().IsHolding());
    // Ends the press that picked up nothing, so the pointer is free again before the frames run.
    Release(ScreenOf(*piece));
    Step(c_GlideFrames);
    EXPECT_FALSE(piece->IsMoving());
    EXPECT_NEAR(piece->GetTransform().GetPosition().x, board.x - 2.25f, 1e-4f);
}

TEST_F(ChoiceBoardTest, ARerollDestroysOnlyTheItemsStillOnTheBoard) {
    StartFight();
    game::ChoiceItem* archer = Items()[0];
    auto& object = EntityOf<game::GridGPObjectUnit>(*archer);
    // Dropping the archer on a cell takes it off the board, which leaves two of the three intro
    // items for the reroll to destroy.
    Drag(ScreenOf(*archer), ScreenOf({2, 3}));
    ASSERT_EQ(object.GetGridSlot(), &Cell({2, 3}));
    const std::vector<engine::Ref<game::ChoiceItem>> left = ItemRefs();
    ASSERT_EQ(left.size(), 2u);

    EarnCoins(10);
    TapReroll();
    Step();
    for (const engine::Ref<game::ChoiceItem>& item : left) {
        EXPECT_FALSE(item);
    }
    ASSERT_TRUE(engine::Ref<game::ChoiceItem>(archer));
    EXPECT_EQ(object.GetGridSlot(), &Cell({2, 3}));
    EXPECT_EQ(object.GetMergeLevel(), 0);
    // The first reroll deals the intro's second set, which has five items. The archer on the grid
    // is not counted among them.
    EXPECT_EQ(Items().size(), 5u);
}

TEST_F(ChoiceBoardTest, TheEndOfTheChapterClearsTheBoard) {
    StartFight();
    // Handles are taken before the event, because an empty row alone would not show that the items
    // themselves were destroyed.
    const std::vector<engine::Ref<game::ChoiceItem>> items = ItemRefs();
    game::GameManager::Instance()->onGameFinished.Raise();
    Step();
    EXPECT_TRUE(Items().empty());
    for (const engine::Ref<game::ChoiceItem>& item : items) {
        EXPECT_FALSE(item);
    }
}

} // namespace
