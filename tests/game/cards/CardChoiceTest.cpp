/*
 * Drives card offers from opening to close in a running game: a test builds cards on its stack,
 * hands their addresses to the card manager, and reads back what was offered, shown and granted.
 * Offer replaces the pool, opens the choice and waits for the fade-in; Pick finds a card in the
 * offer by address, taps it on screen and waits for the choice to close. Tests with several cards
 * do not rely on their order in the offer. Each test calls StartFight before it touches the raft,
 * the deck or an offer.
 */
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/cards/CardChoiceView.h"
#include "game/cards/CardData_AllyUnitStat.h"
#include "game/cards/CardData_BaseHeal.h"
#include "game/cards/CardData_EarnCoins.h"
#include "game/cards/CardManager.h"
#include "game/cards/CardUI.h"
#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/grid/BoardSceneFixture.h"
#include "game/grid/Raft.h"
#include "game/progression/AllyUnitManager.h"
#include "game/world/VibrationManager.h"

#include <gmock/gmock.h>
#include <set>

namespace {

using testing::UnorderedElementsAreArray;
using testing_support::BoardSceneFixture;

/// Card offers between waves in the real scene "Game", with cards of the test's own, picked through the
/// pointer on the card screen.
class CardChoiceTest : public BoardSceneFixture {
protected:
    /// Frames for the screen's fade-in, and for the end of a choice (0.4 s of real time) with its fade.
    static constexpr int c_FadeInFrames = 20;
    // At 60 frames a second 0.4 s takes 24 frames, which leaves 21 for the fade.
    static constexpr int c_ChoiceEndFrames = 45;

    // A limit of -1 means no limit, and 0 makes a card that is never eligible. The card is
    // returned by value, and the offer works with its address, so the caller must keep it alive
    // while the offer is in use.
    static game::CardData_EarnCoins CoinCard(int _Limit, float _Mult = 2.f) {
        game::CardData_EarnCoins card;
        card.m_Key = "coins";
        card.m_RawDesc = "Earn {CoinCount}";
        card.m_Icon = "coin";
        card.m_MaxPickCount = _Limit;
        card.m_CoinMult = _Mult;
        return card;
    }
    // The range is a share of the raft's total life and includes its upper end. {0, 1} therefore
    // takes the life condition out of play, while the default needs a raft at half life or less.
    // The pick limit stays at the type's default, which is no limit.
    static game::CardData_BaseHeal Heal(float _Percent, const glm::vec2& _Range = {0.f, 0.5f}) {
        game::CardData_BaseHeal card;
        card.m_Key = "heal";
        card.m_RawDesc = "Heal {HealAmount}";
        card.m_Icon = "heart";
        card.m_HasLifeCondition = true;
        card.m_LifeRange = _Range;
        card.m_HealPercent = _Percent;
        return card;
    }
    // The limit counts picks per deck position, not for the card as a whole; -1 lifts it. The deck
    // position itself is left for the offer or the test to set.
    static game::CardData_AllyUnitStat UnitDamage(int _PerUnit, float _Offset = 5.f) {
        game::CardData_AllyUnitStat card;
        card.m_Key = "damage";
        card.m_RawDesc = "{UnitName} {Damage}";
        card.m_MaxPickPerUnit = _PerUnit;
        card.m_StatModifiers = {{"Damage", game::ModifierType::OFFSET, _Offset, {false, true, 0}}};
        return card;
    }

    // The instances are looked up on every call, so these helpers still reach the current objects
    // after LoadGame has reloaded the scene.
    game::CardManager& Cards() { return *game::CardManager::Instance(); }
    game::CardChoiceView& View() { return *game::CardChoiceView::Instance(); }
    float TimeScale() { return m_Engine.Context().time.GetTimeScale(); }
    game::CombatUnit_Raft& RaftUnit() { return *game::Raft::Instance()->GetCombatUnit(); }
    void SetRaftLife(float _Life) {
        // OVERRIDE replaces the value instead of adding to it, so a test can set an exact share of
        // the total life.
        RaftUnit().ApplyStatModifier(game::Stats::c_Life, _Life, game::ModifierType::OVERRIDE);
    }

    /// Opens an offer among the cards and lets the screen fade in.
    void Offer(std::vector<game::CardData*> _Cards) {
        // Only the cards passed here can be offered from now on, which keeps the outcome
        // independent of the game's own cards.
        Cards().SetRawCards(std::move(_Cards));
        Cards().ShowChoice();
        Step(c_FadeInFrames);
    }
    const std::vector<game::CardData*>& Offered() { return Cards().GetChoiceCards(); }
    game::CardUI& CardOnScreen(std::size_t _Index) { return *View().GetCardUIs().at(_Index); }
    /// Taps the card on screen through the pointer.
    void TapCard(std::size_t _Index) {
        Tap(*CardOnScreen(_Index).GetGameObject().GetComponent<engine::RectTransform>());
    }
    /// Taps the offered card that is _Card, and lets the choice end.
    void Pick(const game::CardData& _Card) {
        // Compares addresses, so two cards with the same key are still told apart.
        const auto found = std::find(Offered().begin(), Offered().end(), &_Card);
        // A failed ASSERT returns from this helper only, not from the test that called it; it also
        // needs the helper to return void.
        ASSERT_NE(found, Offered().end());
        TapCard(static_cast<std::size_t>(found - Offered().begin()));
        Step(c_ChoiceEndFrames);
    }
    bool IsOffered(const game::CardData& _Card) {
        return std::find(Offered().begin(), Offered().end(), &_Card) != Offered().end();
    }
};

TEST_F(CardChoiceTest, AnOfferHoldsTheEligibleCardsAndPausesTheGame) {
    StartFight();
    game::CardData_EarnCoins open = CoinCard(-1);
    game::CardData_EarnCoins shut = CoinCard(0);
    game::CardData_BaseHeal heal = Heal(0.25f, {0.f, 1.f});
    Offer({&open, &shut, &heal});
    EXPECT_THAT(Offered(), UnorderedElementsAreArray(std::vector<game::CardData*>{&open, &heal}));
    EXPECT_EQ(View().GetCardUIs().size(), 2u);
    EXPECT_TRUE(View().IsVisible());
    EXPECT_TRUE(Cards().IsPlayingChoice());
    // Game time now stands still, so the fade and the end of the choice must run on real time, or
    // the steps in Pick would never close the screen.
    EXPECT_EQ(TimeScale(), 0.f);

    Pick(open);
    EXPECT_FALSE(Cards().IsPlayingChoice());
    EXPECT_FALSE(View().IsVisible());
    EXPECT_EQ(TimeScale(), 1.f);

    Offer({&shut, &heal});
    EXPECT_EQ(Offered(), (std::vector<game::CardData*>{&heal}));
}

TEST_F(CardChoiceTest, AnOfferWithNoEligibleCardLeavesTheGameRunning) {
    StartFight();
    // The capture must exist before the offer, because the warning is logged while the offer is
    // being made.
    engine::LogCapture capture;
    game::CardData_EarnCoins shut = CoinCard(0);
    Offer({&shut});
    EXPECT_FALSE(Cards().IsPlayingChoice());
    EXPECT_FALSE(View().IsVisible());
    EXPECT_EQ(TimeScale(), 1.f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No card can be offered"));
}

TEST_F(CardChoiceTest, AHealCardForAHurtRaftIsOfferedAtHalfLifeButNotAbove) {
    StartFight();
    game::CardData_BaseHeal heal = Heal(0.25f);
    const float total = RaftUnit().GetStat(game::Stats::c_TotalLife);
    SetRaftLife(total * 0.5f);
    EXPECT_TRUE(heal.IsElligible());
    SetRaftLife(total * 0.51f);
    EXPECT_FALSE(heal.IsElligible());

    // The check above left the life at 0.51 of the total, where the card could not be offered.
    SetRaftLife(total * 0.5f);
    Offer({&heal});
    Pick(heal);
    // The heal is a share of the total life: 0.5 + 0.25 = 0.75. A quarter of the current or the
    // missing life would give 0.625.
    EXPECT_FLOAT_EQ(RaftUnit().GetStat(game::Stats::c_Life), total * 0.75f);
}

TEST_F(CardChoiceTest, PlaceholdersShowTheCardsValues) {
    StartFight();
    EXPECT_EQ(Heal(0.25f).GetDesc(), "Heal 25%");
    // 12.5 goes down to 12 and 37.5 goes up to 38. Rounding halves up would give 13 here, so this
    // value is the one that tells the two rules apart.
    EXPECT_EQ(Heal(0.125f).GetDesc(), "Heal 12%") << "half to even";
    EXPECT_EQ(Heal(0.375f).GetDesc(), "Heal 38%");
    game::CardData_AllyUnitStat damage = UnitDamage(1);
    // No offer is made here, so the deck position that names the unit has to be set by hand.
    damage.m_AllyUnitIndex = 0;
    EXPECT_EQ(damage.GetDesc(), game::AllyUnitManager::Instance()->GetDeck()[0]->m_DisplayName + " +5");
    game::CardData_AllyUnitStat untouched = UnitDamage(1);
    untouched.m_RawDesc = "No placeholder {Speed}";
    // The card modifies Damage only, so a placeholder for another stat stays as written.
    EXPECT_EQ(untouched.GetDesc(), "No placeholder {Speed}");
}

TEST_F(CardChoiceTest, ACoinCardGrantsItsMultipleOfTheRerollPrice) {
    StartFight();
    // Two rerolls (10 and 12) with the intro's coins and what they lack.
    EarnCoins(22 - Coins());
    TapReroll();
    TapReroll();
    ASSERT_EQ(Coins(), 0);
    // The price has risen by 2 with each reroll, from 10 to 12 to 14. The card grants 2 × 14 = 28,
    // and starting from 0 coins makes the final balance equal the grant.
    ASSERT_EQ(Choices().GetRerollPrice(), 14);
    game::CardData_EarnCoins coins = CoinCard(-1, 2.f);
    Offer({&coins});
    EXPECT_EQ(CardOnScreen(0).GetDescText()->GetText(), "Earn 28");
    Pick(coins);
    EXPECT_EQ(Coins(), 28);
}

TEST_F(CardChoiceTest, PickLimitsHoldForTheChapterAndEndWithIt) {
    StartFight();
    game::CardData_EarnCoins always = CoinCard(-1);
    game::CardData_BaseHeal once = Heal(0.1f, {0.f, 1.f});
    once.m_MaxPickCount = 1;
    for (int pick = 0; pick < 5; ++pick) {
        Offer({&always});
        Pick(always);
    }
    EXPECT_EQ(Cards().GetPickCount("coins"), 5);

    // The unlimited card keeps the offer from being empty once the other has used up its single
    // pick; with no eligible card the choice would not open at all.
    Offer({&always, &once});
    ASSERT_TRUE(IsOffered(once));
    Pick(once);
    Offer({&always, &once});
    EXPECT_FALSE(IsOffered(once));

    // A new chapter (the scene reloads) starts with no picks.
    LoadGame();
    Step(c_GlideFrames);
    // This card was picked once before the reload, so 0 shows that the count was cleared.
    EXPECT_EQ(Cards().GetPickCount("heal"), 0);
    Offer({&always, &once});
    EXPECT_TRUE(IsOffered(once));
}

TEST_F(CardChoiceTest, APerUnitCardGoesOnceToEachDeckPosition) {
    StartFight();
    ASSERT_EQ(game::AllyUnitManager::Instance()->GetDeck().size(), 4u);
    game::CardData_EarnCoins always = CoinCard(-1);
    game::CardData_AllyUnitStat damage = UnitDamage(1);
    std::set<std::string> keys;
    for (int pick = 0; pick < 4; ++pick) {
        Offer({&always, &damage});
        ASSERT_TRUE(IsOffered(damage)) << "pick " << pick;
        // The offer has given the card a deck position, which becomes the suffix of the key. Read
        // before the pick, four different keys in four rounds show that no position came up twice.
        keys.insert(damage.GetPickKey());
        Pick(damage);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"damage_0", "damage_1", "damage_2", "damage_3"}));
    Offer({&always, &damage});
    EXPECT_FALSE(IsOffered(damage));
}

TEST_F(CardChoiceTest, AUnitStatCardRaisesTheUnitsOnTheRaftAndThosePlacedLater) {
    StartFight();
    auto& first = EntityOf<game::GridGPObjectUnit>(*Items()[0]);
    auto& second = EntityOf<game::GridGPObjectUnit>(*Items()[1]);
    Drag(ScreenOf(first), ScreenOf(glm::ivec2{2, 3}));
    // Read before the pick, as the reference for both units. The later check on the second unit
    // counts on both items having the same unit index and base damage.
    const float base = game::Raft::Instance()->GetUnit({2, 3})->GetStat(game::Stats::c_Damage);

    game::CardData_AllyUnitStat damage = UnitDamage(-1);
    Offer({&damage});
    // Set after the offer, which may have chosen another deck position, so that the pick raises
    // the unit already placed.
    damage.m_AllyUnitIndex = first.GetUnitIndex();
    Pick(damage);
    EXPECT_FLOAT_EQ(game::Raft::Instance()->GetUnit({2, 3})->GetStat(game::Stats::c_Damage), base + 5.f);

    Drag(ScreenOf(second), ScreenOf(glm::ivec2{1, 4}));
    ASSERT_NE(game::Raft::Instance()->GetUnit({1, 4}), nullptr);
    EXPECT_FLOAT_EQ(game::Raft::Instance()->GetUnit({1, 4})->GetStat(game::Stats::c_Damage), base + 5.f);
}

TEST_F(CardChoiceTest, StarsShowPicksOutOfTheLimitAndTheNextOneGrows) {
    StartFight();
    game::CardData_EarnCoins limited = CoinCard(3);
    game::CardData_BaseHeal unlimited = Heal(0.1f, {0.f, 1.f});
    Offer({&limited});
    Pick(limited);

    Offer({&limited, &unlimited});
    const auto index =
        static_cast<std::size_t>(std::find(Offered().begin(), Offered().end(), &limited) - Offered().begin());
    game::CardUI& card = CardOnScreen(index);
    const auto& stars = card.GetStars();
    ASSERT_EQ(stars.size(), 3u);
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(stars[slot].m_EmptyStar->IsActiveSelf()) << slot;
        // One pick out of three fills slot 0 and leaves slots 1 and 2 empty.
        EXPECT_EQ(stars[slot].m_Star->IsActiveSelf(), slot < 1) << slot;
    }
    // With two cards on screen, 1 - index is the other one.
    for (const game::CardUI::StarUI& star : CardOnScreen(1 - index).GetStars()) {
        EXPECT_FALSE(star.m_EmptyStar->IsActiveSelf()) << "no limit, no slots";
    }

    // Taps without Pick, which would step past the growth of the star before its scale could be
    // read.
    TapCard(index);
    EXPECT_TRUE(stars[1].m_Star->IsActiveSelf());
    EXPECT_LT(stars[1].m_Star->GetTransform().GetLocalScale().x, 1.f) << "the new star grows";
    Step(c_ChoiceEndFrames);
    EXPECT_EQ(Cards().GetPickCount("coins"), 2);
}

TEST_F(CardChoiceTest, ACardWithEveryStarFilledStillPulsesButGrowsNoStar) {
    StartFight();
    // The limit of 4 is above the three star slots, so after three picks the card is still
    // eligible while its stars are all filled.
    game::CardData_EarnCoins coins = CoinCard(4);
    for (int pick = 0; pick < 3; ++pick) {
        Offer({&coins});
        Pick(coins);
    }
    Offer({&coins});
    game::CardUI& card = CardOnScreen(0);
    ASSERT_EQ(card.GetPickCount(), 3);
    TapCard(0);
    Step(20);
    EXPECT_EQ(card.GetPickCount(), 3) << "no slot left for a new star";
    for (const game::CardUI::StarUI& star : card.GetStars()) {
        // This is the star's local scale, so the pulse of the card around it does not show here.
        EXPECT_FLOAT_EQ(star.m_Star->GetTransform().GetLocalScale().x, 1.f);
    }
    EXPECT_FLOAT_EQ(card.GetTransform().GetLocalScale().x, 1.08f);
}

TEST_F(CardChoiceTest, PickingTheMiddleCardDarkensTheOthersAndLocksAllThree) {
    StartFight();
    // The test reads the haptic from the log, so vibrations are switched on first.
    game::VibrationManager::Instance()->EnableVibrations(true);
    engine::LogCapture capture;
    game::CardData_EarnCoins coins = CoinCard(-1);
    game::CardData_BaseHeal heal = Heal(0.1f, {0.f, 1.f});
    game::CardData_AllyUnitStat damage = UnitDamage(-1);
    Offer({&coins, &heal, &damage});
    ASSERT_EQ(View().GetCardUIs().size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_TRUE(CardOnScreen(index).IsButtonEnabled());
        EXPECT_FALSE(CardOnScreen(index).GetDarkFilter()->GetGameObject().IsActiveSelf());
    }

    // Taken before the tap, since which card lands in the middle is up to the offer.
    game::CardData* middle = Offered()[1];
    TapCard(1);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "Haptic: heavy impact"));
    EXPECT_EQ(Cards().GetPickedKeys(), (std::vector<std::string>{middle->GetPickKey()}));
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_FALSE(CardOnScreen(index).IsButtonEnabled()) << index;
    }
    // A second tap during the end of the choice picks nothing more.
    TapCard(0);
    // Stays well short of c_ChoiceEndFrames, so the cards are still there to inspect.
    Step(15);
    EXPECT_EQ(Cards().GetPickedKeys().size(), 1u);
    EXPECT_FLOAT_EQ(CardOnScreen(1).GetTransform().GetLocalScale().x, 1.08f) << "the content's pulse factor";
    EXPECT_FALSE(CardOnScreen(1).GetDarkFilter()->GetGameObject().IsActiveSelf());
    for (const std::size_t side : {0u, 2u}) {
        const engine::Image& filter = *CardOnScreen(side).GetDarkFilter();
        EXPECT_TRUE(filter.GetGameObject().IsActiveSelf());
        EXPECT_GT(filter.GetColor().w, 0.f);
        // The filter may still be fading in at this frame, so its alpha is checked against a range
        // up to 0.5.
        EXPECT_LE(filter.GetColor().w, 0.5f);
    }
}

} // namespace
