/*
 * Drives CombatUnit through stat modifiers, damage, healing, slow and burn in a headless scene,
 * then checks the life, callbacks, floating texts and effect objects that result. Tests add units
 * with AddUnit, which also calls Play unless told not to; a unit that is not playing ignores hits
 * and heals. Results are read back from the unit, from a UnitListener joined through Play, or by
 * searching the scene for texts and EffectMarkers. The status tests also step the engine by
 * frames, because slow and burn advance only with scaled time.
 */
#include "CombatSceneFixture.h"

#include "engine/render/Camera.h"

#include <gmock/gmock.h>

#include <ostream>

namespace game {
namespace {

using ::testing::ElementsAre;

// Colours are compared with exact equality, so the yellow has to be written as the same 235/255
// and 4/255 divisions rather than as rounded decimals.
constexpr glm::vec4 c_Red{1, 0, 0, 1};
constexpr glm::vec4 c_White{1, 1, 1, 1};
constexpr glm::vec4 c_Yellow{1, 235.f / 255.f, 4.f / 255.f, 1};
constexpr glm::vec4 c_Green{0, 1, 0, 1};

/// A unit that counts its life redraws.
class CountingUnit : public CombatUnit {
public:
    using CombatUnit::CombatUnit;
    // Replaces the redraw instead of extending it, so the count is the number of times the unit
    // asked for one.
    void RefreshLife() override { ++refreshCount; }
    int refreshCount = 0;
};

/// What a manager hears from its units.
struct UnitListener {
    // Reads the life from inside the callback, which shows whether the unit lowers its life before
    // or after it raises the event. Each hit overwrites the value, so the last one remains.
    void OnDamageTaken(CombatUnit& _Unit, float _Damage) {
        damages.push_back(_Damage);
        lifeWhenHeard = _Unit.GetStat(Stats::c_Life);
    }
    void OnDie(CombatUnit& /*_Unit*/) { ++deaths; }

    // The callback holds this listener's address, so the listener must stay in place for as long
    // as a unit may raise the event. Two callbacks made from the same listener count as the same
    // one when joined, which PlayingTwiceJoinsEachCallbackOnce relies on.
    CombatUnit::OnDamageTaken DamageCallback() {
        return CombatUnit::OnDamageTaken::Bind<&UnitListener::OnDamageTaken>(this);
    }
    CombatUnit::OnDie DieCallback() { return CombatUnit::OnDie::Bind<&UnitListener::OnDie>(this); }

    std::vector<float> damages;
    float lifeWhenHeard = 0.f;
    int deaths = 0;
};

class CombatUnitTest : public CombatSceneTest {
protected:
    float Life(const CombatUnit& _Unit) const { return _Unit.GetStat(Stats::c_Life); }
    float TotalLife(const CombatUnit& _Unit) const { return _Unit.GetStat(Stats::c_TotalLife); }
};

// ---- Life and its maximum

TEST_F(CombatUnitTest, LifeFollowsItsMaximum) {
    CountingUnit& unit = AddUnit<CountingUnit>({0, 0, 0}, 1, 100.f);
    EXPECT_EQ(TotalLife(unit), 100.f);
    EXPECT_EQ(Life(unit), 100.f); // a fresh unit starts with full life

    // Raising the maximum from 100 to 150 also lifts the life, here from full to full.
    unit.ApplyStatModifier(Stats::c_TotalLife, 1.5f, ModifierType::MULTIPLIER);
    EXPECT_EQ(TotalLife(unit), 150.f);
    EXPECT_EQ(Life(unit), 150.f);

    // Brings the life away from its maximum, so that the next change can tell a shift from a
    // scaling: lowering the maximum by 100 takes 30 to -70, clamped to 0, while keeping the ratio
    // would have given 10.
    unit.TakeDamage(nullptr, 120.f, false);
    EXPECT_EQ(Life(unit), 30.f);

    unit.ApplyStatModifier(Stats::c_TotalLife, -100.f, ModifierType::OFFSET);
    EXPECT_EQ(TotalLife(unit), 50.f);
    EXPECT_EQ(Life(unit), 0.f); // clamped, not -70
    // The four redraws match four changes: the maximum set inside AddUnit, the multiplier, the
    // damage and the offset.
    EXPECT_EQ(unit.refreshCount, 4);
}

// A direct change of life is capped but may go below zero: 90 + 500 becomes 100, then 100 - 1000
// stays -900. The clamp at 0 seen in LifeFollowsItsMaximum belongs to lowering the maximum.
TEST_F(CombatUnitTest, LifeIsCappedAtItsMaximumButNeverFloored) {
    CombatUnit& unit = AddUnit({0, 0, 0}, 1, 100.f);
    unit.ApplyStatModifier(Stats::c_Life, 90.f, ModifierType::OVERRIDE);
    unit.ApplyStatModifier(Stats::c_Life, 500.f, ModifierType::OFFSET);
    EXPECT_EQ(Life(unit), 100.f);
    unit.ApplyStatModifier(Stats::c_Life, -1000.f, ModifierType::OFFSET);
    EXPECT_EQ(Life(unit), -900.f);
}

// The heal effect shows only when the life really rose, and never for an override.
struct HealEffectCase {
    const char* name;
    float lifeBefore;
    float operand;
    ModifierType kind;
    int effects;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const HealEffectCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class HealEffect : public CombatUnitTest, public ::testing::WithParamInterface<HealEffectCase> {};

TEST_P(HealEffect, ShowsOnlyOnARealRise) {
    const HealEffectCase& c = GetParam();
    CombatUnit& unit = AddUnit({2, 0, 3}, 1, 100.f);
    unit.ApplyStatModifier(Stats::c_Life, c.lifeBefore, ModifierType::OVERRIDE);
    // Set after the starting life, so that only the change under test can build an effect.
    unit.SetHealFX("HealFX");
    unit.ApplyStatModifier(Stats::c_Life, c.operand, c.kind);
    EXPECT_EQ(EffectCount(), c.effects);
}

// The first case rises by only 10, from 90 to the cap of 100, and still shows an effect; the
// second goes from 50 to 75. A full unit offered 10 more stays at 100 and shows none. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, HealEffect,
    ::testing::Values(HealEffectCase{"OffsetCappedAtTheMaximum", 90.f, 500.f, ModifierType::OFFSET, 1},
                      HealEffectCase{"MultiplierRise", 50.f, 1.5f, ModifierType::MULTIPLIER, 1},
                      HealEffectCase{"OverrideRise", 50.f, 80.f, ModifierType::OVERRIDE, 0},
                      HealEffectCase{"AlreadyFull", 100.f, 10.f, ModifierType::OFFSET, 0},
                      HealEffectCase{"Damage", 100.f, -10.f, ModifierType::OFFSET, 0}),
    [](const ::testing::TestParamInfo<HealEffectCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(CombatUnitTest, HealEffectIsAChildAtTheUnitWithNoRotation) {
    CombatUnit& unit = AddUnit({2, 1, 3}, 0, 100.f);
    // Turns the unit by one radian so that a copied rotation would be noticed: its dot product
    // with the identity would be cos(0.5), about 0.88, instead of 1.
    unit.GetTransform().SetRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0)));
    unit.SetHealFX("HealFX");
    unit.ApplyStatModifier(Stats::c_Life, 50.f, ModifierType::OVERRIDE);
    unit.Heal(nullptr, 20.f);
    const std::vector<EffectMarker*> effects = Scene().FindObjectsOfType<EffectMarker>();
    ASSERT_EQ(effects.size(), 1u);
    const engine::Transform& effect = effects.front()->GetTransform();
    EXPECT_EQ(effect.GetParent(), &unit.GetTransform());
    EXPECT_NEAR(glm::distance(effect.GetPosition(), glm::vec3(2, 1, 3)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(effect.GetRotation(), glm::identity<glm::quat>()), 1.f, 1e-5f);
}

// AddUnit passes 1 - team as the enemy index, so team 0 stores 0 and 1. A stat the unit does not
// handle is dropped without an entry, whether it is given by constant or by literal.
TEST_F(CombatUnitTest, TeamIndexesAreStoredAndOtherStatsIgnored) {
    CombatUnit& unit = AddUnit({0, 0, 0}, 0);
    EXPECT_EQ(unit.GetStat(Stats::c_AllyTeamIndex), 0.f);
    EXPECT_EQ(unit.GetStat(Stats::c_EnemyTeamIndex), 1.f);
    EXPECT_TRUE(unit.HasStat(Stats::c_AllyTeamIndex));
    unit.ApplyStatModifier(Stats::c_Speed, 5.f, ModifierType::OVERRIDE);
    unit.ApplyStatModifier("Speed", 5.f, ModifierType::OFFSET);
    EXPECT_FALSE(unit.HasStat(Stats::c_Speed));
    EXPECT_FALSE(unit.HasFeature("Anything"));
}

TEST_F(CombatUnitTest, LifePercentOfAUnitWithoutMaximumIsZero) {
    CombatUnit& unit = AddUnit({0, 0, 0}, 1, 200.f);
    unit.TakeDamage(nullptr, 50.f, false);
    EXPECT_FLOAT_EQ(unit.GetLifePercent(), 0.75f);
    // With a maximum of 0 the percentage would be 0 / 0, which is not a number and equals nothing;
    // the unit has to answer 0 instead.
    CombatUnit& empty = AddUnit({0, 0, 0}, 1, 0.f);
    EXPECT_EQ(empty.GetLifePercent(), 0.f);
}

// ---- Floating texts

struct DamageTextCase {
    const char* name;
    int team;
    float damage;
    bool critical;
    const char* text;
    glm::vec4 color;
};

void PrintTo(const DamageTextCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class DamageText : public CombatUnitTest, public ::testing::WithParamInterface<DamageTextCase> {};

// One hit must give exactly one text, and the size is asserted first because front() on an empty
// vector is undefined.
TEST_P(DamageText, ShowsTheRoundedNumberInTheTeamColour) {
    const DamageTextCase& c = GetParam();
    CombatUnit& unit = AddUnit({0, 0, 0}, c.team, 100.f);
    unit.TakeDamage(nullptr, c.damage, c.critical);
    const std::vector<TextUIFeedback*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->GetText(), c.text);
    EXPECT_EQ(texts.front()->GetColor(), c.color);
    EXPECT_EQ(texts.front()->GetTextOffset(), glm::vec3(0, 75, 0));
}

// Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14, where rounding halves up
// would give 13 for the first. A critical hit turns the enemy's text yellow but leaves the player
// team's red and its minus sign unchanged.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageText,
    ::testing::Values(DamageTextCase{"EnemyHalfDownToEven", 1, 12.5f, false, "12", c_White},
                      DamageTextCase{"EnemyHalfUpToEven", 1, 13.5f, false, "14", c_White},
                      DamageTextCase{"EnemyCritical", 1, 13.5f, true, "14", c_Yellow},
                      DamageTextCase{"PlayerTeam", 0, 12.5f, false, "-12", c_Red},
                      DamageTextCase{"PlayerTeamCritical", 0, 12.4f, true, "-12", c_Red}),
    [](const ::testing::TestParamInfo<DamageTextCase>& _Info) { return std::string(_Info.param.name); });

TEST_F(CombatUnitTest, TextStartsAtTheAimPointFacingTheAttackerThroughTheMainCamera) {
    CombatUnit& attacker = AddUnit({0, 0, -10}, 0);
    CombatUnit& victim = AddUnit({0, 0, 0}, 1);
    // The aim point lies at half the height, so a height of 4 puts it at (0, 2, 0), distinct from
    // the unit's own position.
    victim.SetHeight(4.f);

    victim.TakeDamage(&attacker, 1.f, false); // no camera: the world point stands in
    victim.TakeDamage(nullptr, 1.f, false);   // no attacker: the unit's own position

    // Created only after the first two hits, which therefore ran without a camera. The indexes
    // below rely on the texts being found in the order they were made.
    engine::GameObject& cameraObject = Scene().CreateGameObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 5, -20});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    victim.TakeDamage(&attacker, 1.f, false);

    const std::vector<TextUIFeedback*> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->GetFromUIPos(), glm::vec3(0, 2, 0));
    EXPECT_EQ(texts[1]->GetFromUIPos(), glm::vec3(0, 0, 0));
    EXPECT_EQ(texts[2]->GetFromUIPos(), camera.WorldToScreenPoint({0, 2, 0}));
}

TEST_F(CombatUnitTest, HealShowsAPlusForThePlayerTeamOnly) {
    CombatUnit& raft = AddUnit({0, 0, 0}, 0, 100.f);
    raft.SetHealFX("HealFX");
    raft.Heal(nullptr, 12.5f); // already full: a text, no rise, no effect
    EXPECT_EQ(Life(raft), 100.f);
    EXPECT_EQ(EffectCount(), 0);

    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 100.f);
    // Leaves room for a real rise, from 40 to 70, so the missing text comes from the enemy team
    // and not from a heal without effect.
    enemy.ApplyStatModifier(Stats::c_Life, 40.f, ModifierType::OVERRIDE);
    enemy.Heal(nullptr, 30.f);
    EXPECT_EQ(Life(enemy), 70.f);

    const std::vector<TextUIFeedback*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->GetText(), "+12");
    EXPECT_EQ(texts.front()->GetColor(), c_Green);
}

// ---- Damage, death and the events

TEST_F(CombatUnitTest, DamageReportsItsFullAmountAndDiesOnce) {
    UnitListener listener;
    // Added without playing, so that the Play below is the first and brings the listener's
    // callbacks.
    CombatUnit& unit = AddUnit({0, 0, 0}, 1, 100.f, false);
    unit.Play(1, 0, listener.DamageCallback(), listener.DieCallback());

    unit.TakeDamage(nullptr, 30.f, false);
    // Life goes 100, 70, -430. The event carries the full 500 and not the 70 that were left, and
    // it is raised once the life has already changed.
    unit.TakeDamage(nullptr, 500.f, false);
    EXPECT_EQ(Life(unit), -430.f); // not clamped at 0
    EXPECT_FALSE(unit.IsAlive());
    EXPECT_TRUE(unit.IsPlaying());
    unit.TakeDamage(nullptr, 10.f, false); // dead: ignored

    EXPECT_THAT(listener.damages, ElementsAre(30.f, 500.f));
    EXPECT_EQ(listener.lifeWhenHeard, -430.f);
    EXPECT_EQ(listener.deaths, 1);
    EXPECT_EQ(Texts().size(), 2u);
}

// The unit is on team 0 because a heal would show a text there. Damage and heal are both 10 and
// would cancel out in the life, so the empty texts and damages are needed to show that neither got
// through.
TEST_F(CombatUnitTest, UnitsTakeNothingBeforePlayOrAfterStop) {
    UnitListener listener;
    CombatUnit& unit = AddUnit({0, 0, 0}, 0, 100.f, false);
    unit.ApplyStatModifier(Stats::c_Life, 50.f, ModifierType::OVERRIDE);
    unit.TakeDamage(nullptr, 10.f, false);
    unit.Heal(nullptr, 10.f);
    EXPECT_EQ(Life(unit), 50.f);

    unit.Play(0, 1, listener.DamageCallback(), listener.DieCallback());
    unit.Stop();
    unit.TakeDamage(nullptr, 10.f, false);
    unit.Heal(nullptr, 10.f);
    EXPECT_EQ(Life(unit), 50.f);
    EXPECT_TRUE(listener.damages.empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CombatUnitTest, PlayingTwiceJoinsEachCallbackOnce) {
    UnitListener manager;
    UnitListener other;
    CombatUnit& unit = AddUnit({0, 0, 0}, 1, 100.f, false);
    unit.Play(1, 0, manager.DamageCallback(), manager.DieCallback());
    unit.Play(1, 0, manager.DamageCallback(), manager.DieCallback());
    EXPECT_EQ(unit.onDamageTaken.Count(), 1);
    EXPECT_EQ(unit.onDie.Count(), 1);

    unit.Play(1, 0, other.DamageCallback(), {}); // an absent callback is never joined
    EXPECT_EQ(unit.onDamageTaken.Count(), 2);
    EXPECT_EQ(unit.onDie.Count(), 1);

    // Exactly the whole life: reaching 0 is already a death. Each listener hears the hit once,
    // despite the repeated Play calls.
    unit.TakeDamage(nullptr, 100.f, false);
    EXPECT_THAT(manager.damages, ElementsAre(100.f));
    EXPECT_THAT(other.damages, ElementsAre(100.f));
    EXPECT_EQ(manager.deaths, 1);
}

// ---- Slow and burn, on scaled time. Frames of 1/8 s keep the timers exact.

class StatusEffectTest : public CombatUnitTest {
protected:
    // 0.125 is a power of two, so adding up frames gives no rounding error and the tests may
    // compare times with exact equality.
    StatusEffectTest() { m_Engine.Context().time.SetFixedStep(0.125f); }
};

TEST_F(StatusEffectTest, BurnTicksAShareOfTheVictimsTotalLife) {
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 500.f);
    // Arguments are duration, tick length and share of the total life. A tick costs 0.02 * 500 =
    // 10 and is due after two frames of 0.125 s, so 490 follows the second frame and 480 the
    // fourth.
    enemy.Burn(0.5f, 0.25f, 0.02f);
    m_Engine.StepFrames(1);
    EXPECT_EQ(Life(enemy), 500.f);
    m_Engine.StepFrames(1);
    EXPECT_EQ(Life(enemy), 490.f);
    // The last tick falls due in the frame the burn ends, and still hurts.
    m_Engine.StepFrames(2);
    EXPECT_EQ(Life(enemy), 480.f);
    EXPECT_FALSE(enemy.IsBurning());
    m_Engine.StepFrames(4);
    EXPECT_EQ(Life(enemy), 480.f);
}

TEST_F(StatusEffectTest, ReburningKeepsTheStrongestValuesAndRestartsTheTick) {
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 500.f);
    enemy.Burn(1.f, 0.5f, 0.02f);
    m_Engine.StepFrames(1);
    // One frame has passed, so 0.875 s remain and outlast the new 0.5 s. The shorter tick of 0.25
    // s and the larger share of 0.02 win, each taken separately, and the tick countdown starts
    // afresh at 0.25 s.
    enemy.Burn(0.5f, 0.25f, 0.01f);
    EXPECT_EQ(enemy.GetBurnRemainingTime(), 0.875f);
    EXPECT_EQ(enemy.GetBurnTickDuration(), 0.25f);
    EXPECT_EQ(enemy.GetBurnTickRemainingTime(), 0.25f);
    EXPECT_EQ(enemy.GetBurnTickDamage(), 0.02f);
    m_Engine.StepFrames(2);
    EXPECT_EQ(Life(enemy), 490.f);
}

TEST_F(StatusEffectTest, ReburningMoreOftenThanTheTickPostponesEveryTick) {
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 500.f);
    // Each frame takes 0.125 s off a tick of 0.25 s, then the next Burn sets it back to 0.25 s.
    // Left alone, the burn would have ticked four times in these eight frames.
    for (int frame = 0; frame < 8; ++frame) {
        enemy.Burn(2.f, 0.25f, 0.02f);
        m_Engine.StepFrames(1);
    }
    EXPECT_EQ(Life(enemy), 500.f);
    EXPECT_TRUE(enemy.IsBurning());
}

TEST_F(StatusEffectTest, BurnCanKillAndStopsWithTheUnit) {
    UnitListener listener;
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 100.f, false);
    enemy.Play(1, 0, listener.DamageCallback(), listener.DieCallback());
    enemy.ApplyStatModifier(Stats::c_Life, 15.f, ModifierType::OVERRIDE);
    // A tick takes a tenth of the total life of 100, not of the 15 left: 15, 5, -5. The unit dies
    // on the second frame, so the last two of the four frames deal nothing.
    enemy.Burn(10.f, 0.125f, 0.1f);
    m_Engine.StepFrames(4);
    EXPECT_THAT(listener.damages, ElementsAre(10.f, 10.f));
    EXPECT_EQ(listener.deaths, 1);
    EXPECT_TRUE(enemy.IsBurning()); // a dead unit's timers stand still
}

TEST_F(StatusEffectTest, ReslowingKeepsTheSmallerPowerAndTheLongerDuration) {
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1);
    // An unslowed unit reads 1, yet that value takes no part in the choice of the smaller power:
    // the first Slow sets 2, and the later 3 leaves it at 2.
    EXPECT_EQ(enemy.GetSlowPower(), 1.f);
    enemy.Slow(1.f, 2.f);
    m_Engine.StepFrames(2);
    enemy.Slow(2.f, 3.f);
    EXPECT_EQ(enemy.GetSlowPower(), 2.f);
    EXPECT_EQ(enemy.GetSlowRemainingTime(), 2.f);
    enemy.Slow(0.5f, 1.5f);
    EXPECT_EQ(enemy.GetSlowPower(), 1.5f);
    EXPECT_EQ(enemy.GetSlowRemainingTime(), 2.f);
    // Fifteen frames are 1.875 s of the remaining 2 s; the sixteenth uses up the rest exactly.
    m_Engine.StepFrames(15);
    EXPECT_TRUE(enemy.IsSlow());
    m_Engine.StepFrames(1);
    EXPECT_FALSE(enemy.IsSlow());
}

TEST_F(StatusEffectTest, EffectsShowOnceAndGoWithTheirStatus) {
    CombatUnit& enemy = AddUnit({3, 0, 4}, 1, 500.f);
    enemy.SetSlowFX("SlowFX");
    enemy.SetBurnFX("BurnFX");
    enemy.Slow(0.25f, 2.f);
    enemy.Slow(0.25f, 2.f);
    enemy.Burn(0.5f, 0.25f, 0.01f);
    enemy.Burn(0.5f, 0.25f, 0.01f);
    EXPECT_EQ(EffectCount(), 2);
    ASSERT_TRUE(enemy.GetSlowFXInstance());
    EXPECT_EQ(enemy.GetSlowFXInstance()->GetTransform().GetParent(), &enemy.GetTransform());

    // Two frames end the slow of 0.25 s while the burn of 0.5 s needs four, so the effects must go
    // one at a time.
    m_Engine.StepFrames(2);
    EXPECT_FALSE(enemy.IsSlow());
    EXPECT_EQ(EffectCount(), 1);
    m_Engine.StepFrames(2);
    EXPECT_EQ(EffectCount(), 0);
}

TEST_F(StatusEffectTest, TimersStandStillWhileStoppedOrPaused) {
    CombatUnit& enemy = AddUnit({0, 0, 0}, 1, 500.f);
    enemy.Slow(0.25f, 2.f);
    enemy.Burn(0.25f, 0.25f, 0.02f);
    m_Engine.Context().time.SetTimeScale(0.f);
    m_Engine.StepFrames(10);
    EXPECT_TRUE(enemy.IsSlow());
    EXPECT_EQ(Life(enemy), 500.f);
    // Time runs again before Stop, so in the second half only the stopped unit can be what holds
    // the timers. Either status would otherwise end within two frames.
    m_Engine.Context().time.SetTimeScale(1.f);
    enemy.Stop();
    m_Engine.StepFrames(10);
    EXPECT_TRUE(enemy.IsSlow());
    EXPECT_TRUE(enemy.IsBurning());
}

} // namespace
} // namespace game
