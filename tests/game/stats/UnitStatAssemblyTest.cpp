/*
 * Follows a unit kind's stats from their authored values to a live unit. The first part checks the
 * numbers: growth by level, the text shown for a value with its next gain, and the text of a
 * card's change. The second applies a small hand-made kind to a unit that records each permanent
 * modifier, which exposes the factors and the order of the writes; saved values must be stored
 * before the scene loads. The last part reads stats from JSON and from the shipped content, and a
 * final case applies the kind to a real combat unit.
 */
#include "game/stats/UnitStatAssembly.h"

#include "engine/core/Scene.h"
#include "engine/resources/JsonReader.h"
#include "game/combat/CombatUnit.h"
#include "game/content/GameContent.h"
#include "game/progression/AllyUnitData.h"
#include "game/progression/AllyUnitStats.h"
#include "game/progression/SkillTreeManager.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using game::AllyUnitData;
using game::AllyUnitStat;
using game::ModifierType;
using Mode = game::AllyUnitStat::StatLevelMode;

namespace {

// Stats made here are sent to units unless wrapped in NotSent. _Growth is a factor per level under
// MULTIPLIER and an amount per level under OFFSET.
AllyUnitStat MakeStat(const char* _Key, float _Base, Mode _Mode, float _Growth) {
    AllyUnitStat stat;
    stat.m_Key = _Key;
    stat.m_SendToUnit = true;
    stat.m_BaseValue = _Base;
    stat.m_LevelMode = _Mode;
    stat.m_LevelValue = _Growth;
    return stat;
}

// ---------------------------------------------------------------------------------------------------------
// Values and their display.

TEST(AllyUnitStatTest, GrowsByItsLevelMode) {
    // NONE ignores the growth value: still 10 at level 4, although 3 is given.
    EXPECT_FLOAT_EQ(MakeStat("Damage", 10.f, Mode::NONE, 3.f).GetValue(4), 10.f);
    // The factor compounds: 10 × 1.1 × 1.1 = 12.1 at level 2, while OFFSET below adds, 10 + 2 ×
    // 2.5 = 15.
    EXPECT_FLOAT_EQ(MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f).GetValue(2), 12.1f);
    EXPECT_FLOAT_EQ(MakeStat("Damage", 10.f, Mode::OFFSET, 2.5f).GetValue(2), 15.f);
    // Levels count from zero, so level 0 gives the bare base value.
    EXPECT_FLOAT_EQ(MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f).GetValue(0), 10.f);
}

struct DisplayCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    AllyUnitStat stat;
    int level;
    const char* expected;
};

// Like the two helpers after it, takes the stat by value and returns the changed copy, so calls
// can be nested inside the table of examples.
AllyUnitStat WithDigits(AllyUnitStat _Stat, int _Digits) {
    _Stat.m_DigitCount = _Digits;
    return _Stat;
}

AllyUnitStat AsPercent(AllyUnitStat _Stat, const char* _Suffix) {
    _Stat.m_IsPercent = true;
    _Stat.m_DisplaySuffix = _Suffix;
    return _Stat;
}

AllyUnitStat NotSent(AllyUnitStat _Stat) {
    _Stat.m_SendToUnit = false;
    return _Stat;
}

class DisplayStatTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayStatTest, ShowsTheValueAndTheNextLevelGainInGreen) {
    const DisplayCase& example = GetParam();
    EXPECT_EQ(example.stat.GetDisplayStat(example.level), example.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DisplayStatTest,
    testing::Values(DisplayCase{"IntegerValueAndGain", MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f), 2,
                                "12 <color=green>(+1)</color>"},
                    DisplayCase{"OneDigit", WithDigits(MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f), 1),
                                2, "12.1 <color=green>(+1.2)</color>"},
                    DisplayCase{"PercentWithSuffixOnTheValueOnly",
                                AsPercent(MakeStat("CritChance", 0.15f, Mode::OFFSET, 0.05f), "%"), 0,
                                "15% <color=green>(+5)</color>"},
                    DisplayCase{"NoGrowthNoGain", MakeStat("Range", 20.f, Mode::NONE, 0.f), 3, "20"},
                    DisplayCase{"FallingValueNoGain", MakeStat("Cooldown", 2.f, Mode::MULTIPLIER, 0.9f), 0,
                                "2"},
                    DisplayCase{"NotSentToUnitsNoGain",
                                NotSent(MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f)), 2, "12"},
                    // 12.5 rounds to the even neighbour.
                    DisplayCase{"HalfRoundsToEven", MakeStat("Damage", 12.5f, Mode::NONE, 0.f), 0, "12"}),
    [](const testing::TestParamInfo<DisplayCase>& _Info) { return _Info.param.name; });

struct FormatCase {
    const char* name;
    float value;
    bool toPercent;
    // A multiplier is shown as its distance from 1, not as the raw factor.
    bool isMultiplier;
    int digits;
    bool sign;
    const char* expected;
};

class FormatedStatValueTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatedStatValueTest, FormatsACardsStatChange) {
    const FormatCase& example = GetParam();
    EXPECT_EQ(game::GameSystem::GetFormatedStatValue(example.value, example.toPercent, example.isMultiplier,
                                                     example.digits, example.sign),
              example.expected);
}

// With both flags set, 1.25 becomes (1.25 - 1) × 100 = +25% and 0.9 becomes -10%. An offset is
// scaled without subtracting 1, so 0.05 with one digit gives +5.0%. Without the sign flag even a
// minus is dropped, which leaves -3 as 3.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatedStatValueTest,
    testing::Values(FormatCase{"MultiplierRise", 1.25f, true, true, 0, true, "+25%"},
                    FormatCase{"MultiplierFall", 0.9f, true, true, 0, true, "-10%"},
                    FormatCase{"UnsignedDropsTheMinus", -3.f, false, false, 0, false, "3"},
                    FormatCase{"PercentOffsetWithDigits", 0.05f, true, false, 1, true, "+5.0%"},
                    FormatCase{"ZeroHasNoSign", 0.f, false, false, 0, true, "0"},
                    // A value that rounds to zero does not show as "-0".
                    FormatCase{"NegativeRoundingToZero", -0.2f, false, false, 0, true, "0"}),
    [](const testing::TestParamInfo<FormatCase>& _Info) { return _Info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Writing a kind's stats into a unit.

/// Any unit: writes down every permanent modifier it receives.
class RecordingUnit : public game::IStatModifier {
public:
    struct Call {
        std::string key;
        float value;
        ModifierType type;
    };
    // Kept in the order received, since the tests check the sequence as well as the values.
    std::vector<Call> calls;

    // The queries answer as a unit with no stats or features would, and temporary modifiers and
    // feature changes are ignored, so calls holds permanent modifiers alone.
    bool HasStat(game::StatName) const override { return false; }
    float GetStat(game::StatName) const override { return 0.f; }
    void ApplyStatModifier(game::StatName _Key, float _Value, ModifierType _Modifier) override {
        calls.push_back({_Key.Text(), _Value, _Modifier});
    }
    void ApplyTempStatModifier(game::StatName, int, float, ModifierType) override {}
    void UnapplyTempStatModifier(game::StatName, int) override {}
    bool HasFeature(std::string_view) const override { return false; }
    std::optional<std::vector<float>> GetFeature(std::string_view) const override { return std::nullopt; }
    void EnableFeature(std::string_view, std::vector<float>) override {}
    void DisableFeature(std::string_view) override {}

    // Returns the first call for the key, or null if none came. A stat that is written and then
    // changed by a card is therefore found with its written value. The pointer goes into calls, so
    // it must not be kept across a further ApplyStatModifier.
    const Call* Find(const std::string& _Key) const {
        for (const Call& call : calls) {
            if (call.key == _Key) {
                return &call;
            }
        }
        return nullptr;
    }
};

class ApplyAllyUnitStatsTest : public testing_support::GameFixture {
protected:
    ApplyAllyUnitStatsTest() {
        // The key also names the saved level: LoadWith writes it under "tester_Level", and a
        // different key here would leave the kind without its level.
        m_Kind.m_Key = "tester";
        m_Kind.m_Stats = {MakeStat("Damage", 10.f, Mode::MULTIPLIER, 1.1f),
                          MakeStat("Range", 20.f, Mode::OFFSET, 1.f),
                          NotSent(MakeStat("Speed", 3.f, Mode::NONE, 0.f))};
    }
    /// The scene "Game" with the kind at that saved level and a saved skill tree damage bonus.
    void LoadWith(int _Level, float _AllDamageBonus) {
        // Both values go into the store before the scene loads, so that anything reading them
        // during loading already finds them.
        Store().SetInt("tester_Level", _Level);
        Store().SetFloat("SkillTree_AllDamage", _AllDamageBonus);
        LoadGame();
    }

    AllyUnitData m_Kind;
    RecordingUnit m_Unit;
};

TEST_F(ApplyAllyUnitStatsTest, DamageGrowsWithLevelSkillTreeAndMergeLevel) {
    LoadWith(2, 0.2f);
    // The third argument is the unit's index and the fourth its merge level; merge level 1 doubles
    // the damage.
    game::GameSystem::ApplyAllyUnitStats(m_Kind, m_Unit, 3, 1);

    ASSERT_NE(m_Unit.Find("Damage"), nullptr);
    EXPECT_NEAR(m_Unit.Find("Damage")->value, 29.04f, 1e-4f); // 10 × 1.1² × 1.2 × 2
    EXPECT_FLOAT_EQ(m_Unit.Find("Range")->value, 22.f);       // not touched by the damage factors
}

TEST_F(ApplyAllyUnitStatsTest, WritesIndexThenSentStatsThenCardModifiersInOrder) {
    LoadWith(0, 0.f);
    // Added in the order Damage, Range, which is the order expected back in the last two calls.
    m_Kind.AddInGameStatModifier(AllyUnitData::c_CardModifierKey, "Damage", 1.5f, ModifierType::MULTIPLIER);
    m_Kind.AddInGameStatModifier(AllyUnitData::c_CardModifierKey, "Range", 4.f, ModifierType::OFFSET);

    game::GameSystem::ApplyAllyUnitStats(m_Kind, m_Unit, 2, 0);

    // One index, two sent stats and two card modifiers.
    ASSERT_EQ(m_Unit.calls.size(), 5u);
    EXPECT_EQ(m_Unit.calls[0].key, "AllyUnitIndex");
    EXPECT_FLOAT_EQ(m_Unit.calls[0].value, 2.f);
    EXPECT_EQ(m_Unit.calls[1].key, "Damage");
    // The stat's own value is written as an OVERRIDE, so it has to come before the card's
    // multiplier; written afterwards it would replace the result of the card.
    EXPECT_EQ(m_Unit.calls[1].type, ModifierType::OVERRIDE);
    EXPECT_EQ(m_Unit.calls[2].key, "Range");
    EXPECT_EQ(m_Unit.calls[3].key, "Damage");
    EXPECT_EQ(m_Unit.calls[3].type, ModifierType::MULTIPLIER);
    EXPECT_EQ(m_Unit.calls[4].key, "Range");
    EXPECT_EQ(m_Unit.calls[4].type, ModifierType::OFFSET);
    EXPECT_EQ(m_Unit.Find("Speed"), nullptr); // not sent to units
}

TEST_F(ApplyAllyUnitStatsTest, SkillTreeFactorIsOneForAnAbsentKeyAndOnePlusTheSavedValueOtherwise) {
    LoadWith(0, 0.25f);
    // Instance() is dereferenced without a check, so the scene must be loaded first.
    const game::SkillTreeManager& skillTree = *game::SkillTreeManager::Instance();
    EXPECT_FLOAT_EQ(skillTree.GetStatFactor("NoSuchStat"), 1.f);
    // The bonus is saved as a share to add: 0.25 under "SkillTree_AllDamage" gives the factor
    // 1.25, and a key with nothing saved gives 1, which changes nothing.
    EXPECT_FLOAT_EQ(skillTree.GetStatFactor("AllDamage"), 1.25f);
}

TEST_F(ApplyAllyUnitStatsTest, CardModifiersLastOneChapter) {
    LoadGame();
    AllyUnitData& archer = game::Content().allyUnits.front();
    archer.AddInGameStatModifier(AllyUnitData::c_CardModifierKey, "Damage", 1.2f, ModifierType::MULTIPLIER);
    ASSERT_EQ(archer.GetInGameStatModifiers().size(), 1u);

    LoadGame(); // the next chapter
    // Asks Content() again instead of using archer, because that reference was taken before the
    // reload.
    EXPECT_TRUE(game::Content().allyUnits.front().GetInGameStatModifiers().empty());
}

TEST(AllyUnitDataTest, RemovesModifiersByKey) {
    AllyUnitData kind;
    EXPECT_TRUE(kind.GetInGameStatModifiers().empty());
    kind.AddInGameStatModifier("A", "Damage", 1.f, ModifierType::OFFSET);
    kind.AddInGameStatModifier("B", "Range", 2.f, ModifierType::OFFSET);
    // The second "A" stands after "B", so removal has to take out each match and not stop at the
    // first.
    kind.AddInGameStatModifier("A", "Cooldown", 3.f, ModifierType::OFFSET);
    kind.RemoveInGameStatModifier("A");
    ASSERT_EQ(kind.GetInGameStatModifiers().size(), 1u);
    EXPECT_EQ(kind.GetInGameStatModifiers().front().m_Key, "B");
}

// ---------------------------------------------------------------------------------------------------------
// Content.

TEST(AllyUnitStatContentTest, AnUnknownLevelModeIsReportedWithItsField) {
    const nlohmann::json json = nlohmann::json::parse(R"({"m_Key": "Damage", "m_BaseValue": 10,
                                                         "m_LevelMode": "SQUARE", "m_LevelValue": 2})");
    engine::ContentErrors errors;
    const engine::JsonReader reader(json, "AllyUnits/bad.json", errors);
    (void)AllyUnitStat::Read(reader);
    // Exactly one problem: the fields this text leaves out, such as m_SendToUnit, are not
    // reported.
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.All().front().pointer, "/m_LevelMode");
    EXPECT_THAT(errors.Describe(), testing::HasSubstr("AllyUnits/bad.json"));
}

TEST(AllyUnitStatContentTest, TheShippedKindsLoadWithTheirStats) {
    game::GameContent content;
    const engine::ContentErrors errors = game::LoadGameContent(TIDEWAKE_CONTENT_DIR, content);
    // Stops here with the described problems, because the list of kinds means little after a
    // failed load.
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    std::vector<std::string> keys;
    for (const AllyUnitData& kind : content.allyUnits) {
        keys.push_back(kind.m_Key);
        EXPECT_FALSE(kind.m_Stats.empty()) << kind.m_Key;
    }
    // The order counts too: the chapter test above takes the front kind to be the archer.
    EXPECT_THAT(keys, testing::ElementsAre("archer", "brute", "spearman", "viking", "wizard"));
}

} // namespace

namespace {

TEST_F(ApplyAllyUnitStatsTest, ACombatUnitTakesItsLifeFromTheKind) {
    LoadWith(1, 0.f);
    // The shared kind has no life stat, so this case adds one: 100 × 1.1 at level 1 gives the 110
    // expected below.
    m_Kind.m_Stats.push_back(MakeStat("TotalLife", 100.f, Mode::MULTIPLIER, 1.1f));
    // The unit is created in the loaded scene, so this has to follow LoadWith.
    game::CombatUnit& unit = m_Engine.GetScene()->CreateGameObject("Unit").AddComponent<game::CombatUnit>();

    game::GameSystem::ApplyAllyUnitStats(m_Kind, unit, 0, 0);

    EXPECT_FLOAT_EQ(unit.GetStat(game::Stats::c_TotalLife), 110.f);
    EXPECT_FLOAT_EQ(unit.GetStat(game::Stats::c_Life), 110.f); // a fresh unit starts at full life
}

} // namespace
