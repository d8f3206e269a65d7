/*
 * Checks the line of skill tree purchases: the price of each step, which step comes next, what a
 * purchase changes and which faults in the step file are refused. The manager tests load the scene
 * with a chosen amount of currency, buy through OnBuyButton, and look at the live managers as well
 * as at the preference file. Price and percentage text are static functions and need no scene. The
 * content tests use an altered copy of the content folder instead.
 */
#include "game/progression/SkillTreeManager.h"
#include "engine/log/Log.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/progression/CurrencyManager.h"
#include "game/progression/SkillTreeStepData_StatUp.h"
#include "game/progression/SkillTreeStepData_UnlockAllyUnit.h"
#include "support/GameFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <memory>

using game::SkillTreeManager;

namespace {

// The rounding applies to the whole power and is not carried from step to step. Index 5 is 100 ×
// 1.1^5 = 161.05, so 161, while raising the already rounded 146 by ten percent would give 160.
TEST(SkillTreePriceTest, EachStepCostsTenPercentMoreRoundedDown) {
    const std::vector<int> prices = {100, 110, 121, 133, 146, 161, 177, 194, 214, 235, 259};
    for (int index = 0; index < static_cast<int>(prices.size()); ++index) {
        EXPECT_EQ(SkillTreeManager::GetPrice(index), prices[static_cast<std::size_t>(index)]) << index;
    }
    // Far along the line the price stops at the largest integer instead of overflowing.
    EXPECT_EQ(SkillTreeManager::GetPrice(250), std::numeric_limits<int>::max());
    // At this index the power exceeds even the range of a double, so the limit has to act before
    // the conversion to int, which is undefined for values that do not fit.
    EXPECT_EQ(SkillTreeManager::GetPrice(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
}

TEST(SkillTreeValueTest, BonusesShowAsRoundedPercentages) {
    struct Case {
        float value;
        const char* text;
    };
    // Halves go to the even percentage: 12.5 shows as 12 and 13.5 as 14. The sign follows the
    // rounded number, so 0.004 shows 0% without a plus. The sum 0.10f + 0.05f stands for stacked
    // bonuses, whose last bits may differ from 0.15f.
    for (const Case& c :
         {Case{0.f, "0%"}, Case{0.15f, "+15%"}, Case{0.10f + 0.05f, "+15%"}, Case{-0.02f, "-2%"},
          Case{0.125f, "+12%"}, Case{0.135f, "+14%"}, Case{0.004f, "0%"}}) {
        EXPECT_EQ(game::SkillTreeStatData::FormatValue(c.value), c.text) << c.value;
    }
}

/// The real scene "Game" of a returning player, with a line of three first steps and two loop steps.
class SkillTreeManagerTest : public testing_support::GameFixture {
protected:
    // Both values go into the store before LoadGame, so that the scene starts from them. With the
    // intro done, the first frame leaves the game in preparation instead of starting a fight.
    void Start(int _SoftCurrency = 0) {
        Store().SetInt("TutoIntro", 1);
        Store().SetInt("SoftCurrency", _SoftCurrency);
        LoadGame();
        Step();
    }
    SkillTreeManager& Tree() { return *SkillTreeManager::Instance(); }
    const game::SkillTreeStatData& Stat(const char* _Key) {
        for (const game::SkillTreeStatData& stat : game::Content().skillTreeStats) {
            if (stat.m_Key == _Key) {
                return stat;
            }
        }
        // An unknown key ends the test here, as there is no stat to return a reference to.
        throw std::runtime_error(_Key);
    }
    std::shared_ptr<const game::SkillTreeStepData> StatUp(const char* _Key, float _Offset) {
        return std::make_shared<game::SkillTreeStepData_StatUp>(Stat(_Key), _Offset);
    }
    // Each call builds new step objects, so a test that compares pointers has to keep the one
    // result it handed to SetSteps.
    game::SkillTreeSteps ThreeAndTwo() {
        return {{StatUp("AllDamage", 0.05f), StatUp("RaftLife", 0.05f), StatUp("SCReward", 0.05f)},
                {StatUp("AllDamage", 0.1f), StatUp("RaftLife", 0.1f)}};
    }
    int Soft() { return game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::Soft); }
    // Opens the file apart from the live store, so a value found here was flushed and not just set
    // in memory.
    engine::PreferenceStore Reread() {
        return engine::PreferenceStore(m_SaveFolder.Path() / "preferences.sqlite3");
    }
};

TEST_F(SkillTreeManagerTest, TheLineRunsThroughTheFirstStepsThenLoops) {
    Start();
    const game::SkillTreeSteps steps = ThreeAndTwo();
    Tree().SetSteps(steps);
    // Compares the step objects themselves, not their contents. Past the three first steps, an
    // index picks loop step (index - 3) % 2, so index 5 gives loop step 0 again.
    const std::vector<const game::SkillTreeStepData*> expected = {
        steps.m_BaseSteps[0].get(), steps.m_BaseSteps[1].get(), steps.m_BaseSteps[2].get(),
        steps.m_LoopSteps[0].get(), steps.m_LoopSteps[1].get(), steps.m_LoopSteps[0].get(),
        steps.m_LoopSteps[1].get(), steps.m_LoopSteps[0].get()};
    for (int index = 0; index < 8; ++index) {
        EXPECT_EQ(Tree().GetStep(index), expected[static_cast<std::size_t>(index)]) << index;
    }
    EXPECT_EQ(Tree().GetStep(-1), nullptr);
    // Without loop steps (the content check refuses that) the line ends after the first steps.
    Tree().SetSteps({steps.m_BaseSteps, {}});
    EXPECT_EQ(Tree().GetStep(3), nullptr);
}

TEST_F(SkillTreeManagerTest, NinetyNineCannotBuyTheFirstStepAndOneMoreShowsTheBadge) {
    Start(99);
    EXPECT_FALSE(Tree().IsStepBuyable());
    // Calls the button although the step is not buyable: the purchase checks the price of 100
    // itself and leaves currency and level as they were.
    Tree().OnBuyButton(*Tree().GetStep(0));
    EXPECT_EQ(Tree().GetLevel(), 0);
    EXPECT_EQ(Soft(), 99);
    // One more makes exactly 100, so an amount equal to the price is enough.
    game::CurrencyManager::Instance()->EarnCurrency(game::GameCurrencyType::Soft, 1, false, false,
                                                    glm::vec3(0.f));
    EXPECT_TRUE(Tree().IsStepBuyable());
}

TEST_F(SkillTreeManagerTest, BuyingSpendsTheStepAndFlushesItWithTheLevel) {
    Start(150);
    Tree().SetSteps(ThreeAndTwo());
    // Starts from a bonus of 0.10, so that the step's 0.05 must be added to it and not replace it.
    // The result is 0.15, a factor of 1.15.
    Stat("AllDamage").SetValue(0.10f);
    Tree().OnBuyButton(*Tree().GetStep(0));
    EXPECT_EQ(Soft(), 50);
    EXPECT_EQ(Tree().GetLevel(), 1);
    EXPECT_EQ(SkillTreeManager::GetPrice(Tree().GetLevel()), 110);
    // The 50 left do not reach the next price of 110.
    EXPECT_FALSE(Tree().IsStepBuyable());
    EXPECT_FLOAT_EQ(Stat("AllDamage").GetValue(), 0.15f);
    EXPECT_EQ(Stat("AllDamage").GetFormatedValue(), "+15%");
    EXPECT_FLOAT_EQ(Tree().GetStatFactor("AllDamage"), 1.15f);
    // A key without a stat gives the factor 1, which leaves whatever it multiplies unchanged.
    EXPECT_EQ(Tree().GetStatFactor("Nothing"), 1.f);

    // The test calls no ForceSave, so the purchase flushed by itself. Currency, level and bonus
    // have to reach the file together, or a restart could show a step paid for but not received.
    engine::PreferenceStore reread = Reread();
    EXPECT_EQ(reread.GetInt("SoftCurrency", 0), 50);
    EXPECT_EQ(reread.GetInt("SkillTree__Level", 0), 1);
    EXPECT_FLOAT_EQ(reread.GetFloat("SkillTree_AllDamage", 0.f), 0.15f);
}

TEST_F(SkillTreeManagerTest, AStepOfAnUnknownStatIsLoggedAndStillSold) {
    Start(100);
    game::SkillTreeStatData ghost;
    ghost.m_Key = "Ghost";
    const game::SkillTreeStepData_StatUp step(ghost, 0.05f);
    engine::LogCapture log;
    // The sale does not depend on the effect of the step: the 100 are spent and the level rises,
    // so the line moves on past a step that could give no bonus.
    Tree().OnBuyButton(step);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The stat Ghost does not exists!"));
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(Tree().GetLevel(), 1);
    EXPECT_EQ(step.GetDisplayValue(), "+5%");
}

TEST_F(SkillTreeManagerTest, AnUnlockStepUnlocksTheKindOnAFreeSlotWithThePurchase) {
    Store().SetString("AllyUnit_3", "");
    Store().SetInt("AllyUnit_viking_Unlock", 1);
    Start(100);
    // Empties the slot once more after loading, so that the purchase finds it free whatever the
    // loading wrote there.
    Store().SetString("AllyUnit_3", "");
    game::AllyUnitData& wizard = *game::AllyUnitManager::Instance()->GetAllyUnit("wizard");
    const game::SkillTreeStepData_UnlockAllyUnit step(wizard);
    EXPECT_EQ(step.GetDisplayName(), wizard.m_DisplayName);
    // An unlock has no amount to show, so its value text is empty.
    EXPECT_EQ(step.GetDisplayValue(), "");
    Tree().OnBuyButton(step);
    engine::PreferenceStore reread = Reread();
    EXPECT_EQ(reread.GetInt("AllyUnit_wizard_Unlock", 0), 1);
    EXPECT_EQ(reread.GetString("AllyUnit_3", ""), "wizard");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(reread.GetInt("SoftCurrency", -1), 0);
}

TEST_F(SkillTreeManagerTest, TheContentLineStartsWithItsFirstStepsAndHasALoop) {
    Start();
    const game::SkillTreeSteps& steps = game::Content().skillTreeSteps;
    // Stops the test before front() below, which is undefined on an empty vector.
    ASSERT_FALSE(steps.m_LoopSteps.empty());
    EXPECT_EQ(Tree().GetStep(0), steps.m_BaseSteps.front().get());
    EXPECT_EQ(Tree().GetStep(static_cast<int>(steps.m_BaseSteps.size())), steps.m_LoopSteps.front().get());
}

/// The content check of the step file: a broken copy of the content reports each fault with its field.
class SkillTreeContentTest : public testing::Test {
protected:
    // Copies the whole content and replaces only the step file, so the rest stays as authored and
    // the reported fault comes from these steps. The stream is a temporary and closes at the end
    // of its statement, before the content is loaded.
    engine::ContentErrors LoadWithSteps(const std::string& _Steps) {
        std::filesystem::copy(TIDEWAKE_CONTENT_DIR, m_Content.Path(),
                              std::filesystem::copy_options::recursive);
        std::ofstream(m_Content.Path() / "SkillTree" / "Steps.json") << _Steps;
        engine::Engine engine;
        game::GameContent content;
        return game::LoadGameContent(m_Content.Path(), content);
    }
    testing_support::TempFolder m_Content;
};

TEST_F(SkillTreeContentTest, FaultsOfTheStepFileAreReportedWithTheirField) {
    struct Case {
        const char* steps;
        const char* message;
    };
    // Each case holds one fault. The path in the message leads to the field, with list positions
    // counted from 0, and 101 lies just above the highest share allowed.
    for (const Case& c : {
             Case{R"({"m_BaseSteps": [], "m_LoopSteps": []})",
                  "Steps.json: /m_LoopSteps: expected at least one step"},
             Case{R"({"m_BaseSteps": [{"m_Type": "StatUp", "m_StatData": "Speed", "m_PercentOffset": 0.1}],
                     "m_LoopSteps": [{"m_Type": "UnlockAllyUnit", "m_AllyUnit": "wizard"}]})",
                  "/m_BaseSteps/0/m_StatData: expected the key of a stat in SkillTree/Stats"},
             Case{R"({"m_BaseSteps": [{"m_Type": "UnlockAllyUnit", "m_AllyUnit": "dragon"}],
                     "m_LoopSteps": [{"m_Type": "UnlockAllyUnit", "m_AllyUnit": "wizard"}]})",
                  "/m_BaseSteps/0/m_AllyUnit: expected the key of an ally unit kind in AllyUnits"},
             Case{R"({"m_BaseSteps": [{"m_Type": "Teleport"}],
                     "m_LoopSteps": [{"m_Type": "UnlockAllyUnit", "m_AllyUnit": "wizard"}]})",
                  "/m_BaseSteps/0/m_Type: expected \"StatUp\" or \"UnlockAllyUnit\""},
             Case{R"({"m_BaseSteps": [],
                     "m_LoopSteps": [{"m_Type": "StatUp", "m_StatData": "AllDamage", "m_PercentOffset": 101}]})",
                  "/m_LoopSteps/0/m_PercentOffset: expected a share from -100 to 100"},
         }) {
        const engine::ContentErrors errors = LoadWithSteps(c.steps);
        EXPECT_NE(errors.Describe().find(c.message), std::string::npos) << errors.Describe();
        // The copy has no option to overwrite and would throw on files that already exist, so the
        // folder is emptied for the next case. remove_all deletes the folder itself too, hence its
        // new creation.
        std::filesystem::remove_all(m_Content.Path());
        std::filesystem::create_directories(m_Content.Path());
    }
}

} // namespace
