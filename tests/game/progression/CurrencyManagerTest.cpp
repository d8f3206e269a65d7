/*
 * Checks the two currencies of the game scene, the counters that display them and the change
 * event. Soft currency is kept in the preference store and survives a reload, while in-level coins
 * go back to zero. Tests call Start first, then earn or spend through the manager and compare its
 * amounts with the store and with the counter texts. The order of counter refresh and event is
 * part of what is checked.
 */
#include "game/progression/CurrencyManager.h"
#include "game/core/FSMManager.h"
#include "game/ui/CurrencyView.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>
#include <limits>
#include <string>
#include <vector>

using game::CurrencyManager;
using game::GameCurrencyType;
using game::GamePhase;

namespace {

/// The real scene "Game" of a returning player, who starts in the preparation screen.
class CurrencyManagerTest : public testing_support::GameFixture {
protected:
    // The tutorial flag has to be in the store before LoadGame so that the game opens in the
    // preparation phase. For the same reason a test that wants a starting balance writes it before
    // calling Start.
    void Start() {
        Store().SetInt("TutoIntro", 1);
        LoadGame();
        Step();
    }
    CurrencyManager& Currencies() { return *CurrencyManager::Instance(); }
    const game::CurrencyView& Counters() { return *game::CurrencyView::Instance(); }
};

TEST_F(CurrencyManagerTest, ANewInstallationShowsASoftCounterOfZero) {
    Start();
    EXPECT_TRUE(Counters().IsSCShown());
    EXPECT_FALSE(Counters().IsILCShown());
    EXPECT_EQ(Counters().GetSCText(), "0");
    // The check means "at least": a balance of 0 covers a price of 0 but not 1.
    EXPECT_TRUE(Currencies().HasCurrency(GameCurrencyType::Soft, 0));
    EXPECT_FALSE(Currencies().HasCurrency(GameCurrencyType::Soft, 1));
}

TEST_F(CurrencyManagerTest, SoftCurrencyStopsAtTheLargestAmount) {
    // This is 7 below the largest int, so earning 10 would overflow if the sum were not capped.
    Store().SetInt("SoftCurrency", 2147483640);
    Start();
    Currencies().EarnCurrency(GameCurrencyType::Soft, 10, false, false, glm::vec3(0.f));
    EXPECT_EQ(Store().GetInt("SoftCurrency", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(Counters().GetSCText(), "Max");
}

TEST_F(CurrencyManagerTest, InLevelCoinsSaturateBothWaysLikeSoftCurrency) {
    Start();
    constexpr int c_Max = std::numeric_limits<int>::max();
    constexpr int c_Min = std::numeric_limits<int>::min();
    Currencies().EarnCurrency(GameCurrencyType::InLevel, c_Max - 5, false, false, glm::vec3(0.f));
    Currencies().EarnCurrency(GameCurrencyType::InLevel, 10, false, false, glm::vec3(0.f));
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::InLevel), c_Max);
    Currencies().ResetCurrency(GameCurrencyType::InLevel);
    // From 0, the first spend reaches minus c_Max, which is one above c_Min. The second would go
    // far below the int range and must stop at c_Min.
    Currencies().SpendCurrency(GameCurrencyType::InLevel, c_Max);
    Currencies().SpendCurrency(GameCurrencyType::InLevel, c_Max);
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::InLevel), c_Min);
    // Negating c_Min does not fit in an int, so the amount cannot simply be flipped in that type;
    // the balance of 0 has to end at the maximum.
    Currencies().SpendCurrency(GameCurrencyType::Soft, c_Min); // spending a negative amount earns it
    EXPECT_EQ(Store().GetInt("SoftCurrency", 0), c_Max);
}

TEST_F(CurrencyManagerTest, EarningRefreshesTheCounterBeforeItIsAnnouncedAndSpendingAfter) {
    Start();
    std::vector<std::string> seenTexts;
    // The handler records the counter's text at the moment of the event, which reveals whether the
    // refresh came before or after it.
    Currencies().onCurrencyChanged.Join(CurrencyManager::OnCurrencyChanged::CallbackType::Make(
        this, "seen", [&](GameCurrencyType) { seenTexts.push_back(Counters().GetSCText()); }));
    Currencies().EarnCurrency(GameCurrencyType::Soft, 1500, false, false, glm::vec3(0.f));
    Currencies().SpendCurrency(GameCurrencyType::Soft, 400);
    // Earning 1500 has already updated the counter when the event fires. Spending 400 fires it
    // while the old "1.5K" still stands, and the text becomes "1.1K" only afterwards.
    EXPECT_THAT(seenTexts, testing::ElementsAre("1.5K", "1.5K"));
    EXPECT_EQ(Counters().GetSCText(), "1.1K");
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::Soft), 1100);
}

// One phase and the counters expected to be visible in it.
struct PhaseCase {
    GamePhase phase;
    bool inLevelShown;
    bool softShown;
};

class CounterPhaseTest : public CurrencyManagerTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(CounterPhaseTest, EachPhaseShowsItsCounter) {
    Start();
    // SUCCESS and FAILURE are entered by way of GAME. In the GAME case the phase is therefore set
    // twice, and the repeat must not disturb the counters.
    if (GetParam().phase != GamePhase::PREPARATION) {
        game::FSMManager::Instance()->ChangePhase(GamePhase::GAME);
    }
    game::FSMManager::Instance()->ChangePhase(GetParam().phase);
    EXPECT_EQ(Counters().IsILCShown(), GetParam().inLevelShown);
    EXPECT_EQ(Counters().IsSCShown(), GetParam().softShown);
}

INSTANTIATE_TEST_SUITE_P(Phases, CounterPhaseTest,
                         testing::Values(PhaseCase{GamePhase::PREPARATION, false, true},
                                         PhaseCase{GamePhase::GAME, true, false},
                                         PhaseCase{GamePhase::SUCCESS, false, false},
                                         PhaseCase{GamePhase::FAILURE, false, false}));

TEST_F(CurrencyManagerTest, InLevelCoinsStartAtZeroWithEveryChapterWhileSoftCurrencyStays) {
    Start();
    Currencies().EarnCurrency(GameCurrencyType::InLevel, 25, false, false, glm::vec3(0.f));
    Currencies().EarnCurrency(GameCurrencyType::Soft, 40, false, false, glm::vec3(0.f));
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::InLevel), 25);
    // The second load uses the same store, so what remains afterwards is what was saved there.
    LoadGame();
    Step();
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::InLevel), 0);
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::Soft), 40);
}

TEST_F(CurrencyManagerTest, ResettingInLevelCoinsAnnouncesIt) {
    Start();
    Currencies().EarnCurrency(GameCurrencyType::InLevel, 7, false, false, glm::vec3(0.f));
    int announced = 0;
    Currencies().onCurrencyChanged.Join(CurrencyManager::OnCurrencyChanged::CallbackType::Make(
        this, "n", [&](GameCurrencyType) { ++announced; }));
    Currencies().ResetCurrency(GameCurrencyType::InLevel);
    Currencies().ResetCurrency(GameCurrencyType::Soft);
    EXPECT_EQ(Currencies().GetCurrency(GameCurrencyType::InLevel), 0);
    // Both resets are announced, even the soft one, whose balance was already 0: the event follows
    // the call, not a change in the amount.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(Currencies().GetSaveKey(GameCurrencyType::Soft), "SoftCurrency");
    EXPECT_EQ(Currencies().GetSaveKey(GameCurrencyType::InLevel), "");
}

} // namespace
