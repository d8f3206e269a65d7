/*
 * Plays single hits of the attack kinds in a combat scene and checks the lives, slows, burns,
 * bounces and effects they leave. A hit takes three steps in a fixed order: clone the asset,
 * prepare the clone with attacker, target and hit number, then play it at a position. Stats are
 * read from the attacker during preparation, so a test sets them before that step. Expected lives
 * follow from the attacker's base damage of 10 unless a test overrides it.
 */
#include "AttackSceneFixture.h"

#include "game/combat/AttackData_Archer.h"
#include "game/combat/AttackData_Brute.h"
#include "game/combat/AttackData_Generic.h"
#include "game/combat/AttackData_Spearman.h"
#include "game/combat/AttackData_Viking.h"
#include "game/combat/AttackData_Wizard.h"

#include <gmock/gmock.h>

namespace game {
namespace {

// Compared with == below, so each channel is written as a division by 255 to give the very same
// float as the colour of the text.
constexpr glm::vec4 c_Yellow{1, 235.f / 255.f, 4.f / 255.f, 1};

/// One attacker (a stopped ally far behind, carrying the stats its hits read) and enemies to hit.
class AttackDataTest : public AttackSceneTest {
protected:
    AttackDataTest() {
        m_Attacker = &SpawnArcher({0, 0, -100}, {{Stats::c_TotalLife, 100}, {Stats::c_Damage, 10}});
        m_Attacker->Stop();
    }

    // An override replaces the value set before it, so a test can change the same stat several
    // times without the values adding up.
    void SetAttackerStat(StatName _Stat, float _Value) {
        m_Attacker->ApplyStatModifier(_Stat, _Value, ModifierType::OVERRIDE);
    }
    // Enemies belong to team 1 and the attacker to team 0, which is what area damage and bounces
    // go by when they choose whom to reach.
    CombatUnit& Enemy(const glm::vec3& _Position, float _TotalLife = 100.f) {
        return AddUnit<CombatUnit>(_Position, 1, _TotalLife);
    }
    /// A fresh copy of the asset prepared for this hit, then played at the target.
    void Hit(const AttackData& _Asset, CombatUnit& _Target, int _Count = 1) {
        // The count is the running number of the hit. It matters to kinds that act only on some
        // hits, such as the brute.
        std::unique_ptr<AttackData> hit = _Asset.Clone();
        hit->PrepareAttack(m_Attacker, &_Target, _Count);
        hit->PlayAttack(_Target.GetTransform().GetPosition());
    }

    // Lives in the scene, which the fixture's engine holds; the test only points to it.
    CombatUnit_Ally* m_Attacker = nullptr;
};

TEST_F(AttackDataTest, EveryHitWorksOnItsOwnCopyPreparedAtTheHit) {
    AttackData_Generic asset;
    CombatUnit& enemy = Enemy({0, 0, 5});
    std::unique_ptr<AttackData> hit = asset.Clone();
    hit->PrepareAttack(m_Attacker, &enemy, 1);
    // Preparation has already copied the damage of 10 into the clone, so the enemy ends at 100 -
    // 10 = 90 and not at 1. The asset keeps its damage of 0 and its null target, which lets later
    // hits share it.
    SetAttackerStat(Stats::c_Damage, 99.f); // a card picked while the projectile flies
    hit->PlayAttack({0, 0, 5});
    EXPECT_EQ(Life(enemy), 90.f);
    EXPECT_EQ(asset.GetDamage(), 0.f);
    EXPECT_EQ(asset.GetTo(), nullptr);
    EXPECT_EQ(hit->GetEnemyTeamIndex(), 1);
}

TEST_F(AttackDataTest, AnArcherStrikesCriticallyAtItsChanceForDoubleDamageInYellow) {
    AttackData_Archer asset;
    asset.SetHitFX("FX_Hit");
    asset.SetCritHitFX("FX_CritHit");
    SetAttackerStat(Stats::c_CritChance, 0.25f);
    SetAttackerStat(Stats::c_CritDamage, 2.f);
    // The huge life keeps the enemy alive through 2000 hits. Floats near 1e9 lie 64 apart, too
    // coarse to show a loss of 10 or 20, so the damages are taken from the event instead of from
    // the life.
    CombatUnit& enemy = Enemy({0, 0, 5}, 1e9f);
    std::vector<float> damages;
    static constexpr char c_Key = 0;
    enemy.onDamageTaken.Join(CombatUnit::OnDamageTaken::Make(
        this, &c_Key, [&](CombatUnit&, float _Damage) { damages.push_back(_Damage); }));

    constexpr int c_HitCount = 2000;
    for (int index = 0; index < c_HitCount; ++index) {
        Hit(asset, enemy, index + 1);
    }
    const auto criticals = std::count(damages.begin(), damages.end(), 20.f);
    // Both counts together must give all the hits, which rules out any damage other than 10 and 10
    // × 2 = 20.
    EXPECT_EQ(std::count(damages.begin(), damages.end(), 10.f) + criticals, c_HitCount);
    // With 2000 draws at 0.25 the standard deviation is about 0.0097, so 0.03 allows some three of
    // them. The fixture seeds the random source, which keeps the outcome repeatable.
    EXPECT_NEAR(static_cast<double>(criticals) / c_HitCount, 0.25, 0.03);
    const std::vector<TextUIFeedback*> texts = Texts();
    const auto yellow = std::count_if(texts.begin(), texts.end(), [](const TextUIFeedback* _Text) {
        return _Text->GetColor() == c_Yellow;
    });
    // A critical hit shows one yellow text and the critical effect in place of the plain one, so
    // the two effects split the hits between them.
    EXPECT_EQ(yellow, criticals);
    EXPECT_EQ(Count("FX_CritHit"), criticals);
    EXPECT_EQ(Count("FX_Hit"), c_HitCount - criticals);
}

TEST_F(AttackDataTest, ABruteSlowsOnEveryHitThatIsAMultipleOfItsRoundedFrequency) {
    struct Case {
        float frequency;
        int rounded;
        std::vector<int> slowingHits; // among hits 1 to 8
    };
    // Halves round to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4. A frequency of 0 must
    // slow on no hit, and must not be used as a divisor.
    const Case cases[] = {
        {2.5f, 2, {2, 4, 6, 8}},
        {3.5f, 4, {4, 8}},
        {3.f, 3, {3, 6}},
        {0.f, 0, {}},
    };
    AttackData_Brute asset;
    SetAttackerStat(Stats::c_SlowDuration, 2.f);
    SetAttackerStat(Stats::c_SlowPower, 0.5f);
    for (const Case& entry : cases) {
        SetAttackerStat(Stats::c_SlowFrequency, entry.frequency);
        CombatUnit& enemy = Enemy({0, 0, 5}, 1e6f);
        std::vector<int> slowing;
        for (int count = 1; count <= 8; ++count) {
            // The steps of Hit are written out here because the rounded frequency can only be read
            // from the prepared clone.
            std::unique_ptr<AttackData> hit = asset.Clone();
            hit->PrepareAttack(m_Attacker, &enemy, count);
            EXPECT_EQ(static_cast<AttackData_Brute&>(*hit).GetSlowFrequency(), entry.rounded);
            hit->PlayAttack({0, 0, 5});
            if (enemy.IsSlow()) {
                slowing.push_back(count);
                EXPECT_EQ(enemy.GetSlowPower(), 0.5f);
                // Clearing the slow lets the next count be judged alone; otherwise hit 3 would
                // still look slowed by hit 2.
                enemy.Unslow();
            }
        }
        EXPECT_EQ(slowing, entry.slowingHits) << "frequency " << entry.frequency;
    }
}

TEST_F(AttackDataTest, ASpearmanBurnsForAShareOfTheVictimsLifeEveryTick) {
    AttackData_Spearman asset;
    asset.SetTickDuration(0.5f);
    SetAttackerStat(Stats::c_BurnDuration, 3.f);
    SetAttackerStat(Stats::c_BurnDamage, 0.3f);
    CombatUnit& enemy = Enemy({0, 0, 5}, 100.f);
    Hit(asset, enemy);
    EXPECT_EQ(Life(enemy), 90.f);
    ASSERT_TRUE(enemy.IsBurning());
    EXPECT_FLOAT_EQ(enemy.GetBurnTickDamage(), 0.5f); // 10 × 0.3 / 6 ticks
    EXPECT_EQ(enemy.GetBurnTickDuration(), 0.5f);
    // 31 frames of 1/60 s pass the first tick at 0.5 s but not the second at 1 s. The tick damage
    // of 0.5 is a share of the total life, so one tick takes 50 and leaves 90 - 50 = 40.
    Step(31);
    EXPECT_FLOAT_EQ(Life(enemy), 40.f); // half of its total life

    // A burn shorter than one tick is no burn (and never divides by zero).
    SetAttackerStat(Stats::c_BurnDuration, 0.3f);
    // 0.3 / 0.5 is 0.6 of a tick, which must count as none; rounding it to the nearest whole would
    // start a burn. The hit itself still deals its 10.
    CombatUnit& other = Enemy({0, 0, 6}, 100.f);
    Hit(asset, other);
    EXPECT_FALSE(other.IsBurning());
    EXPECT_EQ(Life(other), 90.f);
}

TEST_F(AttackDataTest, AVikingBouncesOnlyToTheEnemiesThatLive) {
    AttackData_Viking asset;
    asset.SetExtraDamagerPrefab("Bullet_VikingBounce");
    SetAttackerStat(Stats::c_Damage, 40.f);
    SetAttackerStat(Stats::c_BounceCount, 3.f);
    SetAttackerStat(Stats::c_BounceDamage, 0.5f);
    CombatUnit& main = Enemy({0, 0, 5});
    CombatUnit& other = Enemy({2, 0, 5});
    AddUnit<CombatUnit>({1, 0, 5}, 0); // of the attacker's own team: never bounced to

    // The hit already carries 40 × 0.5 = 20, so the main target falls to 80 too. Three bounces are
    // allowed, but only one other living enemy exists, so one bullet flies.
    Hit(asset, main);
    EXPECT_EQ(Life(main), 80.f);
    EXPECT_EQ(BulletCount(), 1);
    ASSERT_TRUE(StepUntil([&] { return BulletCount() == 0; }, 120));
    EXPECT_EQ(Life(other), 80.f); // the carried damage, not halved again
    EXPECT_EQ(Life(main), 80.f);

    // With the main target dead at the impact the bounces still fly.
    main.TakeDamage(nullptr, 1000.f, false);
    std::unique_ptr<AttackData> late = asset.Clone();
    late->PrepareAttack(m_Attacker, &main, 2);
    late->PlayAttack({0, 0, 5});
    EXPECT_EQ(BulletCount(), 1);
}

TEST_F(AttackDataTest, AWizardDamagesTheAreaAroundTheImpact) {
    AttackData_Wizard asset;
    asset.SetAOEFX("FX_AOE");
    SetAttackerStat(Stats::c_AOERadius, 2.f);
    SetAttackerStat(Stats::c_AOEDamage, 0.5f);
    CombatUnit& main = Enemy({0, 0, 5});

    // Alone: only the main target, and the area still shows.
    Hit(asset, main);
    EXPECT_EQ(Life(main), 90.f);
    EXPECT_EQ(Count("FX_AOE"), 1);

    CombatUnit& near = Enemy({1.5f, 0, 5});
    CombatUnit& edge = Enemy({0, 0, 7}); // exactly at the radius
    // The main target takes the full 10 and no area share on top, ending at 80 and not 75. The
    // unit 1.5 away takes 10 × 0.5 = 5, while the one exactly 2 away is spared because the radius
    // is exclusive.
    Hit(asset, main);
    EXPECT_EQ(Life(main), 80.f);
    EXPECT_EQ(Life(near), 95.f);
    EXPECT_EQ(Life(edge), 100.f);

    // The area is dealt even when the main target died before the impact.
    main.TakeDamage(nullptr, 1000.f, false);
    std::unique_ptr<AttackData> late = asset.Clone();
    late->PrepareAttack(m_Attacker, &main, 3);
    late->PlayAttack({0, 0, 5});
    EXPECT_EQ(Life(near), 90.f);
}

TEST_F(AttackDataTest, ThePlainKindsDoNothingToADeadTarget) {
    // At a frequency of 1 even the first hit would slow a living target, so the missing slow below
    // is due to the death.
    SetAttackerStat(Stats::c_SlowFrequency, 1.f);
    SetAttackerStat(Stats::c_BurnDuration, 3.f);
    std::unique_ptr<AttackData> kinds[] = {
        std::make_unique<AttackData_Generic>(), std::make_unique<AttackData_Archer>(),
        std::make_unique<AttackData_Brute>(), std::make_unique<AttackData_Spearman>()};
    for (const auto& asset : kinds) {
        asset->SetHitFX("FX_Hit");
        CombatUnit& enemy = Enemy({0, 0, 5});
        std::unique_ptr<AttackData> hit = asset->Clone();
        hit->PrepareAttack(m_Attacker, &enemy, 1);
        // The target dies between preparation and play, as it can while a projectile is under way.
        // Viking and wizard are not in this list because their bounces and area still happen then,
        // as tested above.
        enemy.TakeDamage(nullptr, 1000.f, false);
        hit->PlayAttack({0, 0, 5});
        EXPECT_FALSE(enemy.IsSlow());
        EXPECT_FALSE(enemy.IsBurning());
    }
    EXPECT_EQ(Count("FX_Hit"), 0);
}

} // namespace
} // namespace game
