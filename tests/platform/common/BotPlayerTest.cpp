/*
 * Tests the pointer gestures by themselves and then the bot that plays the real game with them.
 * Play lets the bot act and then runs a frame, over and over, and the helpers read the outcome
 * from the grid, the raft and the currency. The bot's own counters tell which kind of gesture it
 * made, which shows whether it followed the tutorial, its own plan or the revival of fallen units.
 * Tests that skip the intro must mark it as done in the store before loading the game.
 */
#include "platform/common/BotPlayer.h"

#include "game/combat/CombatUnit_Ally.h"
#include "game/combat/CombatUnit_Raft.h"
#include "game/core/FSMManager.h"
#include "game/grid/ChoiceManager.h"
#include "game/grid/GridGP.h"
#include "game/grid/GridGPObjectUnit.h"
#include "game/grid/GridGPSlot.h"
#include "game/grid/GridManager.h"
#include "game/grid/InputManager.h"
#include "game/grid/Raft.h"
#include "game/progression/CurrencyManager.h"
#include "game/scenes/GameManager.h"
#include "game/tutorial/TutoManager.h"
#include "game/tutorial/TutoStep_Intro.h"
#include "platform/common/PointerGesture.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A tap is exactly two samples, held and then released; after them the gesture is done and gives
// an empty result.
TEST(PointerGesture, ATapPressesAndReleasesOnTheSamePoint) {
    platform::PointerGesture tap = platform::PointerGesture::Tap({10.f, 20.f});
    const std::optional<platform::PointerSample> down = tap.Next();
    const std::optional<platform::PointerSample> up = tap.Next();
    ASSERT_TRUE(down && up);
    EXPECT_TRUE(down->held);
    EXPECT_FALSE(up->held);
    EXPECT_EQ(up->position, glm::vec2(10.f, 20.f));
    EXPECT_TRUE(tap.IsDone());
    EXPECT_FALSE(tap.Next());
}

// The positions along x are 0, 10, 20, 30, 40, 40, 40: the distance of 40 is split into 4 moves of
// 10, then the pointer rests once and is released.
TEST(PointerGesture, ADragMovesHeldInAStraightLineAndReleasesOverTheTarget) {
    platform::PointerGesture drag = platform::PointerGesture::Drag({0.f, 0.f}, {40.f, 0.f}, 4);
    std::vector<platform::PointerSample> samples;
    while (const std::optional<platform::PointerSample> sample = drag.Next()) {
        samples.push_back(*sample);
    }
    ASSERT_EQ(samples.size(), 7u); // press, four moves, a still frame, release
    EXPECT_EQ(samples.front().position, glm::vec2(0.f));
    EXPECT_EQ(samples[1].position, glm::vec2(10.f, 0.f));
    for (size_t index = 0; index + 1 < samples.size(); ++index) {
        EXPECT_TRUE(samples[index].held);
    }
    EXPECT_FALSE(samples.back().held);
    // The still frame is held at the target itself, so the pointer has already arrived a frame
    // before the drop.
    EXPECT_EQ(samples[5].position, samples.back().position);
    EXPECT_EQ(samples.back().position, glm::vec2(40.f, 0.f));
}

/// The bot playing the real scene "Game".
class BotPlayerTest : public testing_support::GameFixture {
protected:
    // The bot goes first, so that the frame run right after it can take up its pointer input.
    void Play(int _Frames) {
        for (int frame = 0; frame < _Frames; ++frame) {
            m_Bot.BeforeFrame(m_Engine.Context());
            Step();
        }
    }
    /// The merge levels of the objects on the grid, by kind.
    std::multimap<std::string, int> GridObjects() {
        // A multimap, since several objects of one kind can stand on the grid. It sorts by kind,
        // so where the objects stand does not affect a comparison.
        std::multimap<std::string, int> found;
        for (const engine::Ref<game::GridGPObject>& object : game::GridManager::Instance()->GetObjects()) {
            // The manager's list can hold empty references and objects that are not on the grid;
            // both are left out.
            if (object && object->IsAttachedToGrid()) {
                found.emplace(object->GetObjectData()->m_Key, object->GetMergeLevel());
            }
        }
        return found;
    }
    /// The unit objects on the grid.
    std::vector<engine::Ref<game::GridGPObjectUnit>> GridUnitObjects() {
        std::vector<engine::Ref<game::GridGPObjectUnit>> found;
        for (const engine::Ref<game::GridGPObject>& object : game::GridManager::Instance()->GetObjects()) {
            // The cast gives null for objects that are not units, such as the bonuses, which
            // filters them out.
            auto* unitObject = dynamic_cast<game::GridGPObjectUnit*>(object.Get());
            if (unitObject != nullptr && unitObject->IsAttachedToGrid()) {
                found.emplace_back(unitObject);
            }
        }
        return found;
    }
    /// The ally units standing on the planks of the object.
    std::vector<engine::Ref<game::CombatUnit_Ally>> UnitsOf(const game::GridGPObjectUnit& _Object) {
        std::vector<engine::Ref<game::CombatUnit_Ally>> units;
        for (const engine::Ref<game::GridGPSlot>& slot : _Object.GetSlots()) {
            // Units are found by coordinates, through the slots the object covers now, so a later
            // call returns whoever stands there then. A plank without a unit gives null and is
            // skipped.
            if (game::CombatUnit_Ally* unit = game::Raft::Instance()->GetUnit(slot->GetCoords())) {
                units.emplace_back(unit);
            }
        }
        return units;
    }
    size_t RaftPlanks() { return game::Raft::Instance()->GetSlotKeys().size(); }
    void EarnCoins(int _Amount) {
        game::CurrencyManager::Instance()->EarnCurrency(game::GameCurrencyType::InLevel, _Amount, false,
                                                        false, glm::vec3(0.f));
    }

    platform::BotPlayer m_Bot;
};

TEST_F(BotPlayerTest, FollowsTheIntroThroughThePointerAsANewPlayerWould) {
    LoadGame();
    Step();
    // Held as a Ref so that the loop can check on each pass that the intro still exists before
    // asking it anything.
    const engine::Ref<game::TutoStep_Intro> intro(game::TutoManager::Instance()->GetIntro());
    ASSERT_TRUE(intro);
    // The intro stops game time, so no enemy is killed and no coin earned while it teaches.
    for (int frame = 0; frame < 1200 && !intro->IsDone(); ++frame) {
        // Frames run one at a time to check the stopped clock after each; the bound of 1200 frames
        // ends the loop if the intro does not finish.
        Play(1);
        ASSERT_TRUE(intro);
        ASSERT_TRUE(intro->IsDone() || m_Engine.Context().time.GetTimeScale() == 0.f);
    }
    ASSERT_TRUE(intro->IsDone());
    // The greeting, three lines, the reroll tap and five more lines, each done once.
    EXPECT_EQ(m_Bot.GetStats().tutorialGestures, 10);
    // The taught moves count as tutorial gestures only, so the bot's own plan must have stayed
    // idle throughout the intro.
    EXPECT_EQ(m_Bot.GetStats().mergeDrags + m_Bot.GetStats().placeDrags + m_Bot.GetStats().pieceDrags, 0);
    // Both boards as taught: two archers merged, the spearman, the brute and both bonus kinds placed,
    // three new planks.
    EXPECT_EQ(GridObjects(), (std::multimap<std::string, int>{{"Bonus_heal_raft", 0},
                                                              {"Bonus_stat_up_damage", 0},
                                                              {"archer", 1},
                                                              {"brute", 0},
                                                              {"spearman", 0}}));
    // The nine planks from the start and the three new ones.
    EXPECT_EQ(RaftPlanks(), 12u);
    EXPECT_EQ(game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::InLevel), 0);
    EXPECT_EQ(m_Engine.Context().time.GetTimeScale(), 1.f);
    EXPECT_FALSE(game::InputManager::Instance()->IsHolding());
}

TEST_F(BotPlayerTest, KeepsPlayingRandomBoardsWhileItCanPay) {
    Store().SetInt("TutoIntro", 1);
    LoadGame();
    Step();
    // Starts the fight directly, so the bot does not have to get through the preparation screen
    // first.
    game::GameManager::Instance()->OnPlayButton();
    EarnCoins(200);
    Play(3000);
    EXPECT_GE(m_Bot.GetStats().rerollTaps, 5);
    EXPECT_GT(m_Bot.GetStats().mergeDrags, 0);
    EXPECT_GT(m_Bot.GetStats().placeDrags, 0);
    // The bot has to go on rerolling until the price is out of reach; stopping earlier with coins
    // left fails here.
    EXPECT_LT(game::CurrencyManager::Instance()->GetCurrency(game::GameCurrencyType::InLevel),
              game::ChoiceManager::Instance()->GetRerollPrice());
    EXPECT_FALSE(GridObjects().empty());
}

TEST_F(BotPlayerTest, BringsItsFallenUnitsBackWhenTheRaftIsLeftAloneWithNothingToPlay) {
    Store().SetInt("TutoIntro", 1);
    LoadGame();
    // The bot presses Play on the preparation screen and lays its first board on the raft.
    for (int frame = 0; frame < 3000; ++frame) {
        Play(1);
        // Waits for the fight, a unit on the grid and a released pointer together, so that the
        // board is not cleared below in the middle of a drag.
        if (game::FSMManager::Instance()->GetCurrentPhase() == game::GamePhase::GAME &&
            !GridUnitObjects().empty() && !game::InputManager::Instance()->IsHolding()) {
            break;
        }
    }
    const std::vector<engine::Ref<game::GridGPObjectUnit>> objects = GridUnitObjects();
    // The loop above can also end by running out of frames, which this catches.
    ASSERT_FALSE(objects.empty());
    // Every ally falls, the board is empty and no coin is left for a reroll.
    game::ChoiceManager::Instance()->GetBoard()->Clear();
    game::CurrencyManager* currencies = game::CurrencyManager::Instance();
    // With the board cleared and all coins spent there is nothing to merge, place or reroll, which
    // leaves reviving as the bot's remaining move.
    currencies->SpendCurrency(game::GameCurrencyType::InLevel,
                              currencies->GetCurrency(game::GameCurrencyType::InLevel));
    for (const engine::Ref<game::GridGPObjectUnit>& object : objects) {
        ASSERT_TRUE(object);
        for (const engine::Ref<game::CombatUnit_Ally>& unit : UnitsOf(*object)) {
            // The damage is far beyond a unit's health. The unit falls but its object stays, which
            // the next two checks rely on.
            unit->TakeDamage(nullptr, 1e9f, false);
            ASSERT_TRUE(unit);
            EXPECT_FALSE(unit->IsAlive());
        }
    }

    Play(120);
    EXPECT_GE(m_Bot.GetStats().reviveDrags, 1);
    const engine::Ref<game::GridGPObjectUnit>& first = objects.front();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsAttachedToGrid());
    // Looked up again after the drag, because the units of interest are those standing on the
    // object's planks now.
    const std::vector<engine::Ref<game::CombatUnit_Ally>> fresh = UnitsOf(*first);
    ASSERT_FALSE(fresh.empty());
    for (const engine::Ref<game::CombatUnit_Ally>& unit : fresh) {
        ASSERT_TRUE(unit);
        EXPECT_TRUE(unit->IsAlive());
    }
    // With one unit standing again, the bot leaves the other fallen objects where they are.
    const int revived = m_Bot.GetStats().reviveDrags;
    // The bot gets as many frames as before, yet the count must not grow.
    Play(120);
    EXPECT_EQ(m_Bot.GetStats().reviveDrags, revived);
}

} // namespace
