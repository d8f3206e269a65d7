/*
 * Plays enemy waves in the real game scene and checks their timing, the wave counter, the rewards,
 * the spawn area and the float under each enemy. StartWith builds a level from wave sizes, loads
 * the game and swaps that level in as the fight starts; the tests then step frames, collect the
 * living enemies and kill them. LevelChoiceTest leaves the choice of level to the game instead and
 * varies the chapter and the seed.
 */
#include "game/enemies/EnemyUnitManager.h"
#include "game/combat/CombatUnit_Enemy.h"
#include "game/combat/CombatUnit_Model.h"
#include "game/content/GameContent.h"
#include "game/grid/Raft.h"
#include "game/grid/RaftSlot.h"
#include "game/progression/CurrencyManager.h"
#include "game/scenes/GameManager.h"
#include "game/ui/ProgressionView.h"
#include "support/GameFixture.h"

#include <vector>

using game::EnemyUnitManager;

namespace {

/// The real scene "Game" with a level made for the test: waves of raiders of the given sizes.
class EnemyWaveTest : public testing_support::GameFixture {
protected:
    // Meant for one call per test, since the layouts and groups are added to what the members
    // already hold.
    void StartWith(const std::vector<int>& _WaveSizes) {
        const game::EnemyUnitData* raider = nullptr;
        for (const game::EnemyUnitData& kind : game::Content().enemies.units) {
            raider = kind.m_Name == "raider" ? &kind : raider;
        }
        ASSERT_NE(raider, nullptr);
        for (const int size : _WaveSizes) {
            game::EnemyLayoutData layout;
            layout.m_EnemySpots = {{size, "raider", raider}};
            m_Layouts.push_back(layout);
        }
        // A second loop on purpose: the groups keep pointers to elements of m_Layouts, and another
        // push_back could move those elements and leave the pointers dangling.
        for (const game::EnemyLayoutData& layout : m_Layouts) {
            game::EnemyLevelData::LayoutGroup group;
            group.m_Layouts = {&layout};
            m_Level.m_LayoutGroups.push_back(group);
        }
        LoadGame();
        // The level is picked when the fight starts, in the first frame; swap it in before that.
        game::GameManager::Instance()->onGameLoaded.Join(
            engine::Callback<>::Make(this, "pick", [this] { Manager().PickEnemyLevel(&m_Level); }));
        // Runs the first frame, in which the joined callback picks the test's level, so the
        // callback has to be joined before this.
        Step();
        SetIntroAside();
    }
    EnemyUnitManager& Manager() { return *EnemyUnitManager::Instance(); }
    std::vector<game::CombatUnit_Enemy*> LivingEnemies() {
        std::vector<game::CombatUnit_Enemy*> living;
        for (game::CombatUnit_Enemy* enemy :
             m_Engine.GetScene()->FindObjectsOfType<game::CombatUnit_Enemy>()) {
            // The search goes by type, so this check is what keeps killed enemies out of the list.
            if (enemy->IsAlive()) {
                living.push_back(enemy);
            }
        }
        return living;
    }
    // The amount is far beyond an ordinary life total, so that one hit kills.
    void Kill(game::CombatUnit_Enemy& _Enemy) { _Enemy.TakeDamage(nullptr, 1e6f, false); }
    const game::ProgressionView& Hud() { return *game::ProgressionView::Instance(); }

    // The level points into this list, so it must not grow once StartWith has linked the groups.
    std::vector<game::EnemyLayoutData> m_Layouts;
    game::EnemyLevelData m_Level;
    std::vector<int> m_ClearedWaves;
};

TEST_F(EnemyWaveTest, TheFirstWaveSpawnsHalfASecondAfterTheFightStarts) {
    StartWith({2, 2});
    // The two checks enclose the spawn: nothing after 28 frames, both enemies after 30.
    Step(28);
    EXPECT_TRUE(LivingEnemies().empty());
    Step(2);
    EXPECT_EQ(LivingEnemies().size(), 2u);
    EXPECT_EQ(Hud().GetWaveText(), "Wave 1/2");
}

TEST_F(EnemyWaveTest, KillsFillTheCounterAndTheLastOneClearsTheWave) {
    StartWith({5, 3});
    // Joined after StartWith, because the manager is looked up in the loaded scene.
    Manager().onAllEnemyDead.Join(EnemyUnitManager::OnAllEnemyDead::CallbackType::Make(
        this, "cleared", [this](int _Wave) { m_ClearedWaves.push_back(_Wave); }));
    Step(31);
    std::vector<game::CombatUnit_Enemy*> wave = LivingEnemies();
    ASSERT_EQ(wave.size(), 5u);
    for (size_t index = 0; index < 4; ++index) {
        Kill(*wave[index]);
    }
    // Four of five killed gives 4 / 5 = 0.8, and the wave isn't reported as cleared yet.
    EXPECT_FLOAT_EQ(Hud().GetWaveFill(), 0.8f);
    EXPECT_TRUE(m_ClearedWaves.empty());
    Kill(*wave[4]);
    // No frame is stepped after the last kill, so the event is raised within the kill itself. It
    // carries the index of the finished wave, 0, while the manager already stands at 1 and the
    // text, which counts from one, shows 2.
    EXPECT_EQ(m_ClearedWaves, std::vector<int>{0});
    EXPECT_EQ(Manager().GetWaveIndex(), 1);

    // The next wave starts at once (the card choice is empty for now) and spawns on the next frame.
    EXPECT_EQ(Hud().GetWaveText(), "Wave 2/2");
    EXPECT_FLOAT_EQ(Hud().GetWaveFill(), 0.f);
    Step(1);
    EXPECT_EQ(LivingEnemies().size(), 3u);
}

TEST_F(EnemyWaveTest, KillsPayTheRoundedReward) {
    StartWith({2});
    Step(31);
    std::vector<game::CombatUnit_Enemy*> wave = LivingEnemies();
    ASSERT_EQ(wave.size(), 2u);
    game::CurrencyManager& currencies = *game::CurrencyManager::Instance();
    // Both rewards end in a half, which shows the rounding rule: halves go to the even neighbour.
    // 2.5 pays 2 and 3.5 pays 4, so the total rises by 6; rounding halves up would pay 3 for the
    // first.
    wave[0]->ApplyStatModifier(game::StatName("ILCReward"), 2.5f, game::ModifierType::OVERRIDE);
    wave[1]->ApplyStatModifier(game::StatName("ILCReward"), 3.5f, game::ModifierType::OVERRIDE);
    // A new player's fight starts with the intro's coins.
    const int start = currencies.GetCurrency(game::GameCurrencyType::InLevel);
    Kill(*wave[0]);
    EXPECT_EQ(currencies.GetCurrency(game::GameCurrencyType::InLevel), start + 2);
    Kill(*wave[1]);
    EXPECT_EQ(currencies.GetCurrency(game::GameCurrencyType::InLevel), start + 6);
}

TEST_F(EnemyWaveTest, EnemiesSpawnAheadOfTheRaftWithinTheBand) {
    StartWith({6});
    // Stops in the frame in which the enemies appear, so their positions are read before later
    // frames can move them.
    while (LivingEnemies().empty()) {
        Step(1);
    }
    const float raftZ = game::Raft::Instance()->GetTransform().GetPosition().z;
    for (const game::CombatUnit_Enemy* enemy : LivingEnemies()) {
        const glm::vec3 position = enemy->GetTransform().GetPosition();
        EXPECT_LE(std::abs(position.x), 6.f);
        // The band runs from 40 to 165 ahead of the raft: a fixed gap of 40 plus a wave depth of
        // up to 125.
        EXPECT_GE(position.z, raftZ + 40.f);
        EXPECT_LE(position.z, raftZ + 40.f + 125.f);
    }
}

class LevelChoiceTest : public testing_support::GameFixture {};

TEST_F(LevelChoiceTest, AChapterPicksOnlyAmongItsEligibleLevels) {
    for (const int chapter : {0, 2, 3, 9}) {
        for (int seed = 1; seed <= 6; ++seed) {
            // Seed and chapter are set before the load, since the pick happens while the game
            // starts. Six seeds per chapter give a random pick several chances to land on a level
            // that isn't eligible.
            m_Engine.Context().random.Seed(static_cast<std::uint32_t>(seed));
            Store().SetInt("Chapter", chapter);
            LoadGame();
            Step();
            const game::EnemyLevelData* picked = EnemyUnitManager::Instance()->GetPickedEnemyLevel();
            ASSERT_NE(picked, nullptr);
            EXPECT_TRUE(picked->IsElligible(chapter)) << picked->m_Name << " for chapter " << chapter;
        }
    }
}

TEST(EnemyModels, TheChapterChoosesTheModel) {
    game::EnemyUnitData kind;
    kind.m_ModelPrefabs = {"A", "B", "C"};
    // The chapter wraps around the list of models: 7 modulo 3 is 1, which is "B".
    EXPECT_EQ(kind.GetModelPrefab(7), "B");
    EXPECT_EQ(kind.GetModelPrefab(0), "A");
}

} // namespace

namespace {

TEST_F(EnemyWaveTest, AnEnemyRidesAFloatThatBreaksWhenItDies) {
    StartWith({1});
    while (LivingEnemies().empty()) {
        Step(1);
    }
    game::CombatUnit_Enemy& enemy = *LivingEnemies().front();
    const auto* model = enemy.GetGameObject().GetComponentInChildren<game::CombatUnit_Model>();
    ASSERT_NE(model, nullptr);
    // The model knows its slot by a more general type; the cast gives null if the enemy doesn't
    // stand on a RaftSlot.
    const auto* platform = dynamic_cast<const game::RaftSlot*>(model->GetSlot());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->GetUnit(), &enemy);
    EXPECT_TRUE(platform->GetModel()->IsActiveSelf());
    Kill(enemy);
    // Checked without stepping a frame, so the float has to be hidden by the kill itself.
    EXPECT_FALSE(platform->GetModel()->IsActiveSelf());
}

} // namespace
