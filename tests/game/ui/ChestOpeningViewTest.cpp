/*
 * These tests cover the chest shown after a won chapter, from the placing of its cards to the
 * content check on its slots. The full show runs in the real game scene: a chapter is won, the
 * open button is tapped, the cards fly to their slots, and collecting leads to the next chapter.
 * Other tests look at one card's numbers and at opening twice. The content test works on a
 * temporary copy of the content folder, so the real files stay untouched.
 */
#include "game/ui/ChestOpeningView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/content/GameContent.h"
#include "game/core/FSMManager.h"
#include "game/enemies/EnemyUnitManager.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitManager.h"
#include "game/scenes/GameManager.h"
#include "game/ui/EndView.h"
#include "game/ui/ShardableRewardUI.h"
#include "support/GameFixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using game::ChestOpeningView;

namespace {

// offsets[i] is the expected offset of card i, so the list needs count entries.
struct OffsetCase {
    int count;
    std::vector<float> offsets;
};

TEST(ChestCardsTest, StartPointsAreCentredOnTheChest) {
    for (const OffsetCase& c : {OffsetCase{3, {-200.f, 0.f, 200.f}}, OffsetCase{2, {-100.f, 100.f}},
                                OffsetCase{1, {0.f}}, OffsetCase{4, {-300.f, -100.f, 100.f, 300.f}}}) {
        for (int index = 0; index < c.count; ++index) {
            // Neighbours are 200 apart and the row is centred on zero: with 4 cards the first sits
            // at -1.5 * 200 = -300 and the last at 300. An even count leaves no card at zero
            // itself.
            EXPECT_EQ(ChestOpeningView::CardStartOffset(index, c.count, 200.f),
                      c.offsets[static_cast<std::size_t>(index)])
                << c.count << " cards, card " << index;
        }
    }
}

/// A won chapter of one wave in the real scene "Game", ending on the chest.
class ChestOpeningViewTest : public testing_support::GameFixture {
protected:
    // Brings the game to the SUCCESS phase without a fight. A failed assertion in here ends only
    // this helper, not the calling test.
    void WinChapter() {
        LoadGame();
        Step();
        const game::EnemyLevelData& authored = game::Content().enemies.levels.front();
        // Keeping just the first layout group makes a chapter of one wave, so a single report of
        // dead enemies wins it.
        m_Level.m_LayoutGroups.assign(1, authored.m_LayoutGroups.front());
        game::EnemyUnitManager::Instance()->PickEnemyLevel(&m_Level);
        game::EnemyUnitManager::Instance()->onAllEnemyDead.Raise(0);
        ASSERT_EQ(game::FSMManager::Instance()->GetCurrentPhase(), game::GamePhase::SUCCESS);
    }
    ChestOpeningView& Chest() { return *ChestOpeningView::Instance(); }

    /// Presses and releases the pointer on the button's centre, as a finger would.
    void Tap(const engine::Button* _Button) {
        // Guards the dereference below; on failure Tap returns and the test carries on.
        ASSERT_NE(_Button, nullptr);
        const glm::vec2 centre =
            _Button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldRect().Center();
        m_Engine.Context().input.SetPointer(true, centre);
        // Press and release each get their own frame. Both changes before one step would leave no
        // frame in which the pointer is down.
        Step();
        m_Engine.Context().input.SetPointer(false, centre);
        Step();
    }
    // A missing button counts as not pressable, so callers need no null check.
    static bool IsPressable(const engine::Button* _Button) {
        return _Button != nullptr && _Button->IsActiveAndEnabled() && _Button->IsInteractable();
    }

    // The enemy manager is handed this object's address, so it is a member and not a local of
    // WinChapter.
    game::EnemyLevelData m_Level;
};

TEST_F(ChestOpeningViewTest, TheShowPlaysInRealTimeAndCollectComesAfterTheLastCard) {
    WinChapter();
    // Held as a Ref because collecting destroys the view, which the end of the test checks.
    const engine::Ref<ChestOpeningView> chest(Chest());
    ASSERT_TRUE(chest->IsShown());
    EXPECT_FALSE(game::EndView::Instance()->IsContinueEnabled());
    EXPECT_TRUE(IsPressable(chest->GetOpenButton()));
    EXPECT_FALSE(chest->IsCollectShown());
    const std::vector<game::ChestShardableReward>& rewards = game::GameManager::Instance()->GetChestRewards();
    // Also protects the size() - 1 below, which would wrap round on an empty list.
    ASSERT_FALSE(rewards.empty());

    // The show runs on real time: it plays while the game stands still.
    m_Engine.Context().time.SetTimeScale(0.f);
    Tap(chest->GetOpenButton());
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->IsOpened());
    EXPECT_FALSE(chest->GetOpenButton()->IsActiveAndEnabled());

    const std::string lastSlot = "Slot" + std::to_string(rewards.size() - 1);
    const engine::GameObject* lastPlace = engine::FindDescendant(chest->GetGameObject(), lastSlot);
    ASSERT_NE(lastPlace, nullptr);
    // The slot's world position is turned into the chest's local space, where it can be compared
    // with the cards' local positions.
    const glm::vec3 lastTarget =
        chest->GetTransform().InverseTransformPoint(lastPlace->GetTransform().GetPosition());
    // The order of the conditions matters: the count is checked first, then that the last card
    // still exists, and only then is it dereferenced.
    const auto lastCardLanded = [&] {
        const auto& cards = chest->GetCards();
        return cards.size() == rewards.size() && cards.back() &&
               cards.back()->GetTransform().GetLocalPosition() == lastTarget;
    };
    int frames = 0;
    // The limit of 600 frames, ten seconds, lets a show that never finishes fail the test instead
    // of hanging it.
    while (!chest->IsCollectShown() && frames < 600) {
        Step();
        ++frames;
    }
    // The collect button comes once the last card stands exactly on its place, and not before the show's
    // whole length.
    ASSERT_TRUE(chest->IsCollectShown());
    EXPECT_TRUE(lastCardLanded());
    const ChestOpeningView::Settings& settings = chest->GetSettings();
    // The stages run one after another for the last card: the chest arrives, its top moves, the
    // card waits its turn, grows, pauses and flies. With 3 rewards the last card waits two delays,
    // since the first waits none.
    const float least = settings.chestPosDuration + settings.chestTopYDuration +
                        settings.shardableDelay * static_cast<float>(rewards.size() - 1) +
                        settings.shardableRewardScaleDuration + settings.shardableRewardStartDelay +
                        settings.shardableRewardDuration;
    // Seconds become frames at 60 per second. The band allows two frames less for rounding and
    // twelve more, 0.2 s, for steps between stages.
    EXPECT_GE(frames, static_cast<int>(least * 60.f) - 2);
    EXPECT_LE(frames, static_cast<int>(least * 60.f) + 12);

    // Every card stands on its place, full size, showing its kind's shards.
    ASSERT_EQ(chest->GetCards().size(), rewards.size());
    // Card, reward and slot share one index, so this also checks that the cards keep the order of
    // the rewards.
    for (std::size_t index = 0; index < rewards.size(); ++index) {
        const engine::Ref<game::ShardableRewardUI>& card = chest->GetCards()[index];
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GetTransform().GetLocalScale(), glm::vec3(1.f));
        EXPECT_EQ(card->GetShardableData(), rewards[index].m_ShardableData);
        EXPECT_EQ(card->GetAmountText()->GetText(), "x" + std::to_string(rewards[index].m_Amount));
        const std::string slotName = "Slot" + std::to_string(index);
        const engine::GameObject* slot = engine::FindDescendant(chest->GetGameObject(), slotName);
        ASSERT_NE(slot, nullptr);
        const glm::vec3 target =
            chest->GetTransform().InverseTransformPoint(slot->GetTransform().GetPosition());
        EXPECT_NEAR(card->GetTransform().GetLocalPosition().x, target.x, 1e-3f);
        EXPECT_NEAR(card->GetTransform().GetLocalPosition().y, target.y, 1e-3f);
    }

    Tap(chest->GetCollectButton());
    // One more frame lets the move to the next chapter take place before the checks.
    Step();
    EXPECT_FALSE(chest);
    ASSERT_NE(game::GameManager::Instance(), nullptr);
    EXPECT_EQ(game::GameManager::Instance()->GetChapterIndex(), 1);
}

TEST_F(ChestOpeningViewTest, ACardShowsTheAmountAndTheShardsTowardTheNextLevel) {
    LoadGame();
    game::AllyUnitData& archer = *game::AllyUnitManager::Instance()->GetAllyUnit("archer");
    // At level 1 (goal 10 + 7 = 17 in content/AllyUnits) with 7 held and 10 won: the stored count
    // already includes the reward.
    archer.SetLevel(1);
    // Exactly the goal, so the bar is full and the text reads 17/17. Adding the 10 won on top
    // would give 27.
    archer.SetShardCount(17);
    auto* card = m_Engine.Context().templates.Instantiate<game::ShardableRewardUI>(
        *m_Engine.GetScene(), Chest().GetSettings().shardableRewardUIPrefab, &Chest().GetTransform());
    ASSERT_NE(card, nullptr);
    const engine::Ref<game::ShardableRewardUI> held(card);
    card->Init(archer, archer.m_BgColor, 10);
    EXPECT_EQ(card->GetAmountText()->GetText(), "x10");
    EXPECT_EQ(card->GetShardText()->GetText(), "17/17");
    EXPECT_EQ(card->GetShardFill()->GetFillAmount(), 1.f);
    archer.SetShardCount(12);
    // The same card is initialised again and must show the new numbers: 12 of 17, with the 5 won
    // not added a second time.
    card->Init(archer, archer.m_BgColor, 5);
    EXPECT_EQ(card->GetShardText()->GetText(), "12/17");
    EXPECT_FLOAT_EQ(card->GetShardFill()->GetFillAmount(), 12.f / 17.f);
    EXPECT_TRUE(held);
}

TEST_F(ChestOpeningViewTest, TheOpenButtonCountsOnce) {
    WinChapter();
    const engine::Ref<ChestOpeningView> chest(Chest());
    const engine::Button* open = chest->GetOpenButton();
    Tap(open);
    const std::size_t shown = chest->GetRewards().size();
    // Calls the handler directly, because the button is inactive after the first tap and a second
    // tap would not reach it.
    chest->OnOpenChestButton();
    // Five seconds give a wrongly started second round time to add its cards.
    Step(300);
    EXPECT_EQ(chest->GetCards().size(), shown);
}

} // namespace

namespace {

TEST(ChestContentTest, TheChestNeedsAPlaceForEveryKind) {
    testing_support::TempFolder content;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path layout = content.Path() / "ui" / "ChestOpeningView.json";
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing.
    nlohmann::json chest = nlohmann::json::parse(std::ifstream(layout));
    // Removes the last slot, leaving one place too few.
    chest["m_ShardableSlots"].erase(chest["m_ShardableSlots"].size() - 1);
    // The temporary output stream is flushed and closed here, so the loader below reads the
    // complete file.
    std::ofstream(layout) << chest.dump();
    engine::Engine engine;
    game::GameContent loaded;
    const engine::ContentErrors errors = game::LoadGameContent(content.Path(), loaded);
    // Searches for the message within the whole report, so further errors do not matter. The
    // number of kinds is part of the text and has to follow the content when a kind is added.
    EXPECT_NE(
        errors.Describe().find(
            "ChestOpeningView.json: /m_ShardableSlots: expected a place for each of the 5 ally unit kinds"),
        std::string::npos)
        << errors.Describe();
}

} // namespace
