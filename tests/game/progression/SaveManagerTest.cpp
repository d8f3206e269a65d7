/*
 * Checks the typed getters and setters of the save against the preference store beneath them: the
 * defaults, the composed keys, the reading of flags and the flush to disk. The fixture loads the
 * scene first, then the tests reach the same data from two sides, through Save() and through
 * Store(). A setter shows up in the live store at once, but reaches the file only with the flush.
 */
#include "game/progression/SaveManager.h"
#include "game/content/GameContent.h"
#include "support/GameFixture.h"

#include <functional>

using game::SaveManager;

namespace {

/// The scene "Game" on a fresh installation; no kind is unlocked at start, so the collection writes
/// nothing on its creation.
class SaveManagerTest : public testing_support::GameFixture {
protected:
    SaveManagerTest() {
        // The flags have to be cleared before LoadGame, because the collection is created with the
        // scene. An unlocked kind would leave keys behind that the tests expect to be absent.
        for (game::AllyUnitData& kind : game::Content().allyUnits) {
            kind.m_UnlockAtStart = false;
        }
        LoadGame();
    }
    SaveManager& Save() { return *SaveManager::Instance(); }
};

TEST_F(SaveManagerTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(Save().GetChapter(), 0);
    EXPECT_FALSE(Save().IsVibrationEnabled());
    EXPECT_EQ(Save().GetCurrency("SoftCurrency"), 0);
    EXPECT_FALSE(Save().IsAllyUnitUnlocked("archer"));
    EXPECT_EQ(Save().GetShardableLevel("archer"), 0);
    EXPECT_EQ(Save().GetShardableShardCount("archer"), 0);
    for (int slot = 0; slot < 4; ++slot) {
        // A slot that was never filled reads as empty text, the same as one that was freed, so a
        // caller cannot tell the two apart.
        EXPECT_EQ(Save().GetAllyUnitOnSlot(slot), "");
    }
    EXPECT_EQ(Save().GetSkillTreeLevel(), 0);
    EXPECT_EQ(Save().GetSkillTreeValue("AllDamage"), 0.f);
    EXPECT_FALSE(Save().IsTutoDone());
    EXPECT_FALSE(Save().IsTutoStepDone("Intro"));
}

struct KeyCase {
    const char* name;
    std::function<void(SaveManager&)> write;
    const char* key;
};

class SaveKeyTest : public SaveManagerTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SaveKeyTest, WritesUnderItsComposedKey) {
    // Proves that the key comes from the setter and was not already there after loading the scene.
    EXPECT_FALSE(Store().HasKey(GetParam().key));
    GetParam().write(Save());
    EXPECT_TRUE(Store().HasKey(GetParam().key));
}

// These texts are the names under which progress is stored, so changing one would make existing
// saves read as defaults. The two underscores in SkillTree__Level keep the level apart from the
// bonus of a stat, which has one: a stat called Level would be stored as SkillTree_Level.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveKeyTest,
    testing::Values(
        KeyCase{"Chapter", [](SaveManager& _S) { _S.SetChapter(1); }, "Chapter"},
        KeyCase{"Vibration", [](SaveManager& _S) { _S.SetVibrationEnabled(true); }, "VibrationEnabled"},
        KeyCase{"Soft", [](SaveManager& _S) { _S.SetCurrency("SoftCurrency", 5); }, "SoftCurrency"},
        KeyCase{"Unlock", [](SaveManager& _S) { _S.UnlockAllyUnit("K"); }, "AllyUnit_K_Unlock"},
        KeyCase{"Level", [](SaveManager& _S) { _S.SetShardableLevel("K", 2); }, "K_Level"},
        KeyCase{"Shards", [](SaveManager& _S) { _S.SetShardableShardCount("K", 3); }, "K_ShardCount"},
        KeyCase{"Slot", [](SaveManager& _S) { _S.SetAllyUnitOnSlot(2, "K"); }, "AllyUnit_2"},
        KeyCase{"TreeLevel", [](SaveManager& _S) { _S.SetSkillTreeLevel(1); }, "SkillTree__Level"},
        KeyCase{"TreeValue", [](SaveManager& _S) { _S.SetSkillTreeValue("AllDamage", 0.05f); },
                "SkillTree_AllDamage"},
        KeyCase{"TutoDone", [](SaveManager& _S) { _S.SetTutoDone(); }, "TutoDone"},
        KeyCase{"TutoStep", [](SaveManager& _S) { _S.SetTutoStepDone("Intro"); }, "TutoIntro"}),
    [](const testing::TestParamInfo<KeyCase>& _Info) { return _Info.param.name; });

// A flag is true only for the stored integer 1. The integers 2 and 0 read as false, and so does
// the text "1", which has the wrong type.
TEST_F(SaveManagerTest, OnlyAStoredOneIsTrue) {
    Store().SetInt("VibrationEnabled", 2);
    Store().SetInt("TutoIntro", 0);
    Store().SetString("TutoDone", "1");
    EXPECT_FALSE(Save().IsVibrationEnabled());
    EXPECT_FALSE(Save().IsTutoStepDone("Intro"));
    EXPECT_FALSE(Save().IsTutoDone());
    Store().SetInt("VibrationEnabled", 1);
    EXPECT_TRUE(Save().IsVibrationEnabled());
}

TEST_F(SaveManagerTest, FreeingASlotLeavesEmptyText) {
    Save().SetAllyUnitOnSlot(1, "archer");
    EXPECT_EQ(Save().GetAllyUnitOnSlot(1), "archer");
    Save().SetAllyUnitOnSlot(1, "");
    EXPECT_EQ(Save().GetAllyUnitOnSlot(1), "");
}

TEST_F(SaveManagerTest, SkillTreeValueKeepsItsFloat) {
    Save().SetSkillTreeValue("RaftLife", 0.05f);
    EXPECT_EQ(Save().GetSkillTreeValue("RaftLife"), 0.05f);
}

TEST_F(SaveManagerTest, WritesWaitForTheFlush) {
    Save().SetChapter(4);
    const std::filesystem::path file = m_SaveFolder.Path() / "preferences.sqlite3";
    // The second store opens the file by itself, so it sees only what was flushed: 0 before
    // ForceSave and 4 after it. As a temporary it is gone at the end of the statement.
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("Chapter", 0), 0);
    Save().ForceSave();
    EXPECT_EQ(engine::PreferenceStore(file).GetInt("Chapter", 0), 4);
}

TEST_F(SaveManagerTest, ClearKeyDeletes) {
    Save().SetInt("Chapter", 3);
    Save().ClearKey("Chapter");
    EXPECT_FALSE(Save().HasKey("Chapter"));
    EXPECT_EQ(Save().GetChapter(), 0);
}

} // namespace
