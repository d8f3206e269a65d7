/*
 * Writes small JSON files into a temporary combat folder, has them registered as templates, and
 * checks what the loader accepts and what it reports. The fixture lays down a sound set whose
 * files refer to each other, and a test may add more before it loads once. Errors are compared by
 * their described text, which holds the file and a path to the field, and by their number.
 */
#include "support/GameFixture.h"

#include "engine/core/Engine.h"
#include "game/combat/CombatContent.h"

#include <fstream>
#include <gmock/gmock.h>

namespace game {
namespace {

using ::testing::HasSubstr;

/// Combat content written into a temporary folder, loaded and registered.
class CombatContentTest : public ::testing::Test {
protected:
    CombatContentTest() {
        // The folders must exist before the first Write, since an output file stream does not
        // create missing directories.
        for (const char* folder : {"Effects", "Attacks", "Damagers", "Models", "Units"}) {
            std::filesystem::create_directories(m_Folder.Path() / "Combat" / folder);
        }
        Write("Effects/FX_Hit", R"({"m_Lifetime": 0.5})");
        // The sound files form a chain of references: the unit names this attack, the attack names
        // the effect, and the model names the bullet. Renaming one of them breaks the files that
        // point to it, including several cases further down.
        Write("Attacks/Attack_Plain", R"({"m_Kind": "Generic", "m_HitFX": "FX_Hit"})");
        Write(
            "Damagers/Bullet_Plain",
            R"({"m_Kind": "Bullet", "m_AnimParts": [{"m_DurationMode": "ABSOLUTE_DURATION", "m_DurationRange": [0.2, 0.3]}]})");
        Write("Models/Model_Plain", R"({"m_DamagerSpot": [0, 1, 0], "m_DamagerPrefab": "Bullet_Plain"})");
        Write("Units/Ally_Plain", R"({"m_Kind": "Ally", "m_Height": 1, "m_WaitTrigger": "Idle",
              "m_Attack": {"m_AttackData": "Attack_Plain", "m_AttackStateName": "Attack", "m_WaitStateName": "Idle",
                           "m_AttackDuration": 0.5, "m_AttackHitPercent": 0.4}})");
    }

    void Write(const std::string& _Name, const std::string& _Json) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and complete before Load reads it. Writing the same name again replaces the
        // earlier content.
        std::ofstream(m_Folder.Path() / "Combat" / (_Name + ".json")) << _Json;
    }

    // Call it after the last Write, as files written later are not part of the returned result.
    engine::ContentErrors Load() {
        m_Engine.Context().contentRoot = m_Folder.Path();
        return RegisterCombatTemplates(m_Engine.Context());
    }

    // Declared before the engine and therefore destroyed after it, so the folder outlives the
    // engine that has it as its content root.
    testing_support::TempFolder m_Folder;
    engine::Engine m_Engine;
};

TEST_F(CombatContentTest, SoundContentRegistersEveryTemplate) {
    const engine::ContentErrors errors = Load();
    EXPECT_TRUE(errors.Empty()) << errors.Describe();
    for (const char* name : {"FX_Hit", "Bullet_Plain", "Model_Plain", "Ally_Plain"}) {
        EXPECT_TRUE(m_Engine.Context().templates.Contains(name)) << name;
    }
}

TEST_F(CombatContentTest, EveryProblemNamesItsFileAndField) {
    // The file has no extension here, as Write adds it. The pointer is the path from the root of
    // the JSON to the faulty field, with array elements given by their index from 0.
    struct Case {
        const char* file;
        const char* json;
        const char* pointer;
    };
    // Each entry carries exactly one problem and is otherwise valid, leaning on the fixture's
    // sound files where it needs a reference. Some problems lie between two fields, and the
    // pointer then names the one to blame: an end at 0.1 before an impact at 0.5 is reported at
    // the end time, and a burst of 0.5 in an effect of 0.3 at the lifetime of the burst.
    const Case cases[] = {
        {"Attacks/Attack_Odd", R"({"m_Kind": "Ninja"})", "/m_Kind"},
        {"Attacks/Attack_Spear", R"({"m_Kind": "Spearman", "m_TickDuration": 0})", "/m_TickDuration"},
        {"Attacks/Attack_Bounce", R"({"m_Kind": "Viking", "m_ExtraDamagerPrefab": "Nothing"})",
         "/m_ExtraDamagerPrefab"},
        {"Attacks/Attack_Glow", R"({"m_Kind": "Wizard", "m_AOEFX": "FX_Missing"})", "/m_AOEFX"},
        {"Damagers/Bullet_Spin",
         R"({"m_Kind": "Bullet", "m_AnimParts": [{"m_DurationRange": [1, 1], "m_RotMode": "SPIN"}]})",
         "/m_AnimParts/0/m_RotMode"},
        {"Damagers/Bullet_Lost",
         R"({"m_Kind": "Bullet", "m_Children": ["Glow"], "m_AnimParts": [{"m_DurationRange": [1, 1], "m_ObjectsToEnable": ["Core"]}]})",
         "/m_AnimParts/0/m_ObjectsToEnable/0"},
        {"Damagers/Clip_Backwards", R"({"m_Kind": "Clip", "m_ImpactTime": 0.5, "m_EndTime": 0.1})",
         "/m_EndTime"},
        {"Models/Model_Lost", R"({"m_DamagerSpot": [0, 1, 0], "m_DamagerPrefab": "Bullet_Gone"})",
         "/m_DamagerPrefab"},
        {"Units/Ally_Late",
         R"({"m_Kind": "Ally", "m_Height": 1, "m_WaitTrigger": "Idle", "m_Attack": {"m_AttackData": "Attack_Plain",
             "m_AttackStateName": "A", "m_WaitStateName": "I", "m_AttackDuration": 0.5, "m_AttackHitPercent": 1.5}})",
         "/m_Attack/m_AttackHitPercent"},
        {"Units/Ally_Unarmed",
         R"({"m_Kind": "Ally", "m_Height": 1, "m_WaitTrigger": "Idle", "m_Attack": {"m_AttackData": "Attack_None",
             "m_AttackStateName": "A", "m_WaitStateName": "I", "m_AttackDuration": 0.5, "m_AttackHitPercent": 0.5}})",
         "/m_Attack/m_AttackData"},
        {"Units/Enemy_Shapeless",
         R"({"m_Kind": "Enemy", "m_Height": 1, "m_WaitTrigger": "Idle", "m_MoveTrigger": "Row", "m_DeathTrigger": "Die",
             "m_DeathDelay": 1, "m_Target": {"m_Kind": "Cube"}, "m_Attack": {"m_AttackData": "Attack_Plain",
             "m_AttackStateName": "A", "m_WaitStateName": "I", "m_AttackDuration": 0.5, "m_AttackHitPercent": 0.5}})",
         "/m_Target/m_Kind"},
        {"Models/Model_Blob", R"({"m_DamagerSpot": [0, 1, 0], "m_DamagerPrefab": "Bullet_Plain",
             "m_Mesh": [{"name": "Body", "shape": "sphere"}]})",
         "/m_Mesh/0/shape"},
        {"Models/Model_Lost_State", R"({"m_DamagerSpot": [0, 1, 0], "m_DamagerPrefab": "Bullet_Plain",
             "m_Animator": {"states": [{"name": "Idle", "duration": 1}], "transitions": [{"trigger": "Die", "to": "Die"}]}})",
         "/m_Animator/transitions/0/to"},
        {"Damagers/Bullet_Trail_Lost", R"({"m_Kind": "Bullet", "m_AnimParts": [{"m_DurationRange": [1, 1]}],
             "m_Trails": [{"m_Object": "Tip", "m_Color": "#FFFFFF", "m_Width": 0.1, "m_Time": 0.2}]})",
         "/m_Trails/0/m_Object"},
        {"Damagers/Bullet_Trail_Thin", R"({"m_Kind": "Bullet", "m_AnimParts": [{"m_DurationRange": [1, 1]}],
             "m_Trails": [{"m_Color": "#FFFFFF", "m_Width": 0, "m_Time": 0.2}]})",
         "/m_Trails/0/m_Width"},
        {"Effects/FX_Empty_Burst",
         R"({"m_Lifetime": 1, "m_Bursts": [{"m_Color": "#FFFFFF", "m_Count": 0, "m_Speed": 1, "m_Lifetime": 0.5}]})",
         "/m_Bursts/0/m_Count"},
        {"Effects/FX_Cut_Short",
         R"({"m_Lifetime": 0.3, "m_Bursts": [{"m_Color": "#FFFFFF", "m_Count": 4, "m_Speed": 1, "m_Lifetime": 0.5}]})",
         "/m_Bursts/0/m_Lifetime"},
    };
    // All the broken files are in place before the single load, so the test also shows that the
    // loader goes on after a problem instead of stopping at the first.
    for (const Case& entry : cases) {
        Write(entry.file, entry.json);
    }
    const engine::ContentErrors errors = Load();
    const std::string described = errors.Describe();
    for (const Case& entry : cases) {
        // For the backwards clip the text looked for is "Damagers/Clip_Backwards.json:
        // /m_EndTime". The wording after the pointer is left open.
        EXPECT_THAT(described, HasSubstr(std::string(entry.file) + ".json: " + entry.pointer)) << entry.file;
    }
    // The substring checks alone would miss surplus errors. The equal count shows that no case is
    // reported twice and that the sound files add none, so a new entry must cause just one error.
    EXPECT_EQ(errors.Count(), std::size(cases)) << described;
}

} // namespace
} // namespace game
