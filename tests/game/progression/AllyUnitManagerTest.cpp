/*
 * Drives the ally unit manager in the loaded game scene and checks unlocking, the four deck slots,
 * shard goals, upgrades and shard rewards. The slots live in the preference store under the keys
 * AllyUnit_0 to AllyUnit_3, and the fixture looks at them from three sides: the store in memory,
 * the deck the manager builds from it, and the file on disk. Comparing the last with the others
 * shows which actions flush. Start kinds are unlocked during LoadGame, so changes to them must
 * come before it.
 */
#include "game/progression/AllyUnitManager.h"
#include "engine/ui/TextLabel.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/SaveManager.h"
#include "game/ui/InfoPopup.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

using game::AllyUnitData;
using game::AllyUnitManager;

namespace {

/// The real scene "Game" with the real kinds (archer, brute, spearman and viking unlocked at start, the
/// wizard not), optionally with fewer start kinds.
class AllyUnitManagerTest : public testing_support::GameFixture {
protected:
    /// Only the first _Count kinds in load order are unlocked at start.
    void KeepStartKinds(int _Count) {
        // The flag is rewritten on every kind, so earlier settings in the content do not matter.
        // With _Count 2, indices 0 and 1 are set and the rest cleared; 0 leaves no start kind at
        // all. Call it before LoadGame, which acts on the flags.
        int index = 0;
        for (AllyUnitData& kind : game::Content().allyUnits) {
            kind.m_UnlockAtStart = index++ < _Count;
        }
    }
    // Looked up on each call, so no test keeps a manager across a second LoadGame.
    AllyUnitManager& Allies() { return *AllyUnitManager::Instance(); }
    // The lookup is dereferenced unchecked, so the key must name a kind in the content.
    AllyUnitData& Kind(const char* _Key) { return *Allies().GetAllyUnit(_Key); }
    // Reads the store directly without involving the manager. A slot never written and a slot
    // stored as empty both come out as "" here; OnDisk tells them apart.
    std::vector<std::string> Slots() {
        std::vector<std::string> slots;
        for (int slot = 0; slot < 4; ++slot) {
            slots.push_back(Store().GetString("AllyUnit_" + std::to_string(slot), ""));
        }
        return slots;
    }
    // Runs OnGameLoaded first so that the deck is rebuilt from whatever the slots hold now,
    // including values a test wrote straight into the store. The result is compact: empty slots
    // leave no gap.
    std::vector<std::string> DeckKeys() {
        Allies().OnGameLoaded();
        std::vector<std::string> keys;
        for (const AllyUnitData* kind : Allies().GetDeck()) {
            keys.push_back(kind->m_Key);
        }
        return keys;
    }
    /// What the file holds, read by a second store as the next start of the game would.
    std::string OnDisk(const std::string& _Key) {
        // A separate store opened on the same file sees only what has been flushed. The key is
        // read both as text and as a number, and the type that does not match falls back to its
        // default: a slot holding spearman gives "spearman|0", an unlock flag of 1 gives "|1".
        engine::PreferenceStore reread(m_SaveFolder.Path() / "preferences.sqlite3");
        return reread.HasKey(_Key) ? reread.GetString(_Key, "") + "|" + std::to_string(reread.GetInt(_Key, 0))
                                   : "absent";
    }
};

TEST_F(AllyUnitManagerTest, AFreshInstallationPutsTheStartKindsOnTheFirstSlotsAndFlushes) {
    KeepStartKinds(3);
    LoadGame();
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "spearman", ""));
    EXPECT_THAT(DeckKeys(), testing::ElementsAre("archer", "brute", "spearman"));
    EXPECT_TRUE(Kind("spearman").IsUnlocked());
    EXPECT_FALSE(Kind("viking").IsUnlocked());
    EXPECT_EQ(OnDisk("AllyUnit_2"), "spearman|0");
    EXPECT_EQ(OnDisk("AllyUnit_archer_Unlock"), "|1");
    // The unused fourth slot is not written as an empty string; its key does not exist.
    EXPECT_EQ(OnDisk("AllyUnit_3"), "absent");
}

TEST_F(AllyUnitManagerTest, StartKindsAreUnlockedOnceAndALaterStartKeepsTheSlots) {
    LoadGame();
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "spearman", "viking"));
    // Swapping the first and last slots makes a refill visible: if the second load placed the
    // start kinds again, archer would be back in front.
    Store().SetString("AllyUnit_0", "viking");
    Store().SetString("AllyUnit_3", "archer");
    LoadGame();
    EXPECT_THAT(Slots(), testing::ElementsAre("viking", "brute", "spearman", "archer"));
    EXPECT_THAT(DeckKeys(), testing::ElementsAre("viking", "brute", "spearman", "archer"));
}

TEST_F(AllyUnitManagerTest, ASlotNamingAKindNoLongerInTheContentIsShownEmptyAndSkipped) {
    LoadGame();
    // Two ways for a slot to be empty: a key the content does not know, and a stored empty string.
    Store().SetString("AllyUnit_1", "dragon");
    Store().SetString("AllyUnit_3", "");
    EXPECT_THAT(DeckKeys(), testing::ElementsAre("archer", "spearman"));
    // Unlike the deck, this list keeps slot positions and puts null in the empty ones, so callers
    // must check each entry. Spearman is second in the deck but still at index 2 here.
    const std::vector<AllyUnitData*> slots = Allies().GetSlotAllyUnits();
    EXPECT_EQ(slots[1], nullptr);
    EXPECT_EQ(slots[3], nullptr);
    EXPECT_EQ(slots[2], &Kind("spearman"));
}

struct GoalCase {
    int level;
    int goal;
};

TEST_F(AllyUnitManagerTest, ShardGoalsGrowByTheTriangleOfTheLevelAndSaturate) {
    LoadGame();
    AllyUnitData& archer = Kind("archer");
    // The formula on round numbers of its own (the content's goals are tuned for the curve).
    archer.m_BaseShardGoal = 10;
    archer.m_ShardGoalIncrement = 5;
    // The goal is base + increment * level * (level + 1) / 2, so level 3 gives 10 + 5 * 6 = 40. A
    // negative level counts as 0; unclamped, -4 would give 40 instead of 10. Level 29,000 still
    // fits in an int, while 29,400 would need 2,160,973,510 and is held at the maximum. For the
    // largest level the product is about 1.15e19, more than even a signed 64-bit integer can hold,
    // so the limit has to be applied before multiplying that far.
    for (const GoalCase& c :
         {GoalCase{0, 10}, GoalCase{1, 15}, GoalCase{2, 25}, GoalCase{3, 40}, GoalCase{-4, 10},
          GoalCase{29'000, 2'102'572'510}, GoalCase{29'400, std::numeric_limits<int>::max()},
          GoalCase{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        EXPECT_EQ(archer.GetShardGoal(c.level), c.goal) << c.level;
    }
}

TEST_F(AllyUnitManagerTest, FifteenShardsAtLevelZeroLevelUpOnceAndTheBadgeFollows) {
    LoadGame();
    AllyUnitData& brute = Kind("brute");
    EXPECT_FALSE(Allies().IsUpgradeNotifShown());
    // One short of brute's level 0 goal of 10.
    brute.SetShardCount(9);
    Allies().RefreshUpgradeUI();
    EXPECT_FALSE(brute.IsUpgradable());
    EXPECT_FALSE(Allies().IsUpgradeNotifShown());

    // A locked kind with enough shards does not show the badge.
    Kind("wizard").SetShardCount(40);
    Allies().RefreshUpgradeUI();
    EXPECT_FALSE(Allies().IsUpgradeNotifShown());
    EXPECT_EQ(Allies().GetFirstUpgradableAllyUnit(), nullptr);

    brute.SetShardCount(15);
    Allies().RefreshUpgradeUI();
    EXPECT_TRUE(brute.IsUpgradable());
    EXPECT_TRUE(Allies().IsUpgradeNotifShown());
    EXPECT_EQ(Allies().GetFirstUpgradableAllyUnit(), &brute);

    // Pays the goal of 10 out of 15 shards and keeps the remaining 5. That is below the next goal,
    // so the badge goes out, this time without the test asking for a refresh.
    Allies().OnAllyUnitUpgradeButton(brute);
    EXPECT_EQ(brute.GetLevel(), 1);
    EXPECT_EQ(brute.GetShardCount(), 5);
    // Level 1's goal in content/AllyUnits: base 10 + increment 7 × 1.
    EXPECT_EQ(brute.GetShardGoal(), 17);
    EXPECT_FALSE(Allies().IsUpgradeNotifShown());
    // Not enough for level 2: the button does nothing.
    Allies().OnAllyUnitUpgradeButton(brute);
    EXPECT_EQ(brute.GetLevel(), 1);
    // A level-up is not flushed on its own.
    EXPECT_EQ(OnDisk("brute_Level"), "absent");
}

TEST_F(AllyUnitManagerTest, EquippingOnAFullSlotReplacesItsKindAndFlushes) {
    LoadGame();
    AllyUnitData& wizard = Kind("wizard");
    // Locked: nothing waits for a slot.
    Allies().OnAllyUnitEquipButton(wizard);
    EXPECT_FALSE(Allies().IsEquipingAllyUnit());
    wizard.Unlock();
    // A slot tap without a pending equip changes nothing.
    Allies().OnAllyUnitSlotEquipButton(1);
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "spearman", "viking"));

    // Equipping takes two steps: this button marks the kind as pending, and the next slot tap
    // places it and clears the pending state. Brute drops out of the deck because its slot is
    // overwritten.
    Allies().OnAllyUnitEquipButton(wizard);
    ASSERT_TRUE(Allies().IsEquipingAllyUnit());
    Allies().OnAllyUnitSlotEquipButton(1);
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "wizard", "spearman", "viking"));
    EXPECT_FALSE(Allies().IsEquipingAllyUnit());
    EXPECT_FALSE(Allies().IsAllyUnitEquiped(Kind("brute")));
    EXPECT_THAT(DeckKeys(), testing::ElementsAre("archer", "wizard", "spearman", "viking"));
    EXPECT_EQ(OnDisk("AllyUnit_1"), "wizard|0");

    // An equipped kind cannot be equipped again; a cancelled equip leaves the slots alone.
    Allies().OnAllyUnitEquipButton(wizard);
    EXPECT_FALSE(Allies().IsEquipingAllyUnit());
    Allies().OnAllyUnitEquipButton(Kind("brute"));
    Allies().CancelEquipAllyUnit();
    // Had the cancelled equip still been pending, this tap would have replaced archer with brute.
    Allies().OnAllyUnitSlotEquipButton(0);
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "wizard", "spearman", "viking"));
}

TEST_F(AllyUnitManagerTest, AnEquippedKindMovesToTheTappedSlotAndLeavesItsOldOne) {
    KeepStartKinds(2);
    LoadGame();
    Kind("viking").Unlock();
    Allies().OnAllyUnitEquipButton(Kind("viking"));
    // The tapped slot decides the place: viking goes to slot 3 although slot 2 is free, and the
    // gap stays. Unlock on its own had not put viking in any slot.
    Allies().OnAllyUnitSlotEquipButton(3);
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "", "viking"));
    // A tap past the four slots is not a slot.
    Allies().OnAllyUnitEquipButton(Kind("viking"));
    EXPECT_FALSE(Allies().IsEquipingAllyUnit());
    Kind("spearman").Unlock();
    Allies().OnAllyUnitEquipButton(Kind("spearman"));
    Allies().OnAllyUnitSlotEquipButton(4);
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "", "viking"));
}

TEST_F(AllyUnitManagerTest, ThreeStacksOverTwoKindsGiveFifteenShardsInFives) {
    KeepStartKinds(2);
    LoadGame();
    std::set<std::pair<int, int>> splits;
    // Forty seeds give every possible split a chance to turn up, and seeding each round keeps the
    // outcome repeatable.
    for (int seed = 1; seed <= 40; ++seed) {
        m_Engine.Context().random.Seed(static_cast<unsigned>(seed));
        // Shards pile up across the rounds, so each round is judged by the difference from these
        // counts.
        const int archerBefore = Kind("archer").GetShardCount();
        const int bruteBefore = Kind("brute").GetShardCount();
        const std::vector<game::ChestShardableReward> rewards = Allies().EarnAllyUnitShards(3);
        const int archer = Kind("archer").GetShardCount() - archerBefore;
        const int brute = Kind("brute").GetShardCount() - bruteBefore;
        EXPECT_EQ(archer + brute, 15);
        EXPECT_EQ(archer % 5, 0);
        // The set drops repeats and sorts by archer's share, which fixes the order expected after
        // the loop. Three stacks of 5 with 0 to 3 of them for archer give (0, 15), (5, 10), (10,
        // 5) and (15, 0).
        splits.emplace(archer, brute);
        // One reward per kind that got shards, in load order, with the kind's colour.
        ASSERT_EQ(rewards.size(), (archer > 0 ? 1u : 0u) + (brute > 0 ? 1u : 0u));
        // When one kind takes all 15 shards there is a single reward, so front and back are the
        // same element. The size assertion above stops the test before either is read from an
        // empty list.
        if (archer > 0) {
            EXPECT_EQ(rewards.front().m_ShardableData, &Kind("archer"));
            EXPECT_EQ(rewards.front().m_Amount, archer);
            EXPECT_EQ(rewards.front().m_BackColor, Kind("archer").m_BgColor);
        }
        if (brute > 0) {
            EXPECT_EQ(rewards.back().m_ShardableData, &Kind("brute"));
            EXPECT_EQ(rewards.back().m_Amount, brute);
        }
    }
    EXPECT_THAT(splits,
                testing::ElementsAre(std::pair(0, 15), std::pair(5, 10), std::pair(10, 5), std::pair(15, 0)));
    // The shards are on disk as soon as they are given.
    EXPECT_EQ(OnDisk("archer_ShardCount"), "|" + std::to_string(Kind("archer").GetShardCount()));
}

TEST_F(AllyUnitManagerTest, ShardsWithoutAnUnlockedKindGoNowhere) {
    KeepStartKinds(0);
    LoadGame();
    EXPECT_FALSE(Allies().CanGiveAllyUnitShard());
    // With no kind to receive them, the stacks yield an empty reward list.
    EXPECT_TRUE(Allies().EarnAllyUnitShards(2).empty());
    EXPECT_TRUE(DeckKeys().empty());
}

TEST_F(AllyUnitManagerTest, AKindUnlockedByTheSkillTreeTakesTheFirstFreeSlotAndIsAnnounced) {
    KeepStartKinds(2);
    LoadGame();
    Step();
    // This does more than Unlock on the kind itself: it also fills the first free slot, here index
    // 2, and opens the popup.
    Allies().UnlockAllyUnit(Kind("wizard"));
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "wizard", ""));
    EXPECT_TRUE(Kind("wizard").IsUnlocked());
    const game::InfoPopup* popup = game::InfoPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisible());
    const engine::GameObject* header = engine::FindDescendant(popup->GetGameObject(), "Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetComponent<engine::TextLabel>()->GetText(), "New Unit");
}

TEST_F(AllyUnitManagerTest, AKindUnlockedWithAFullDeckLeavesTheDeckAsItIs) {
    LoadGame();
    // With all four slots taken nothing is displaced; wizard is unlocked but stays outside the
    // deck until a player equips it by hand.
    Allies().UnlockAllyUnit(Kind("wizard"));
    EXPECT_THAT(Slots(), testing::ElementsAre("archer", "brute", "spearman", "viking"));
    EXPECT_TRUE(Kind("wizard").IsUnlocked());
}

} // namespace
