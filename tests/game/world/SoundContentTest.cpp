// The sounds' content folder: one description for every sound the game plays, each checked, and exactly
// one music loop; every problem is told with its file and field.
#include "game/world/SoundContent.h"
#include "engine/resources/TempContentFolder.h"
#include "game/core/SoundId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

/// A copy of the game's own sounds, to break one piece at a time.
class SoundContentTest : public ::testing::Test {
protected:
    // Copies recursively because the music lies in a subfolder of Sounds.
    SoundContentTest() {
        std::filesystem::copy(std::filesystem::path(TIDEWAKE_CONTENT_DIR) / "Sounds",
                              m_Content.Root() / "Sounds", std::filesystem::copy_options::recursive);
    }

    // Fills m_Sounds as well as returning the errors, so a test can check what a load left behind.
    // Tests that load twice reuse the same m_Sounds.
    engine::ContentErrors Load() {
        engine::ContentErrors errors;
        game::LoadSoundContent(m_Content.Root(), m_Sounds, errors);
        return errors;
    }

    // Compares the full path under the temporary root, so a file of the same name in another
    // folder doesn't match. An empty pointer means the problem concerns the file or folder itself.
    bool HasError(const engine::ContentErrors& _Errors, const std::filesystem::path& _File,
                  const std::string& _Pointer) const {
        const auto& all = _Errors.All();
        return std::any_of(all.begin(), all.end(), [&](const engine::ContentError& _Error) {
            return _Error.file == m_Content.Root() / _File && _Error.pointer == _Pointer;
        });
    }

    engine::testing::TempContentFolder m_Content;
    game::SoundContent m_Sounds;
};

TEST_F(SoundContentTest, TheGamesSoundsLoadInTheOrderOfTheirMoments) {
    const engine::ContentErrors errors = Load();
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    // Stops the test on a wrong size, because the loop below indexes effects up to c_SoundCount.
    ASSERT_EQ(m_Sounds.effects.size(), static_cast<std::size_t>(game::c_SoundCount));
    for (int index = 0; index < game::c_SoundCount; ++index) {
        // A SoundId's number is its index in effects, so the order matters and not just the set of
        // names.
        EXPECT_EQ(m_Sounds.effects[static_cast<std::size_t>(index)].m_Name,
                  game::SoundName(static_cast<game::SoundId>(index)));
    }
    EXPECT_FALSE(m_Sounds.music.m_Patterns.empty());
}

TEST_F(SoundContentTest, ABrokenDescriptionIsToldWithItsFileAndField) {
    m_Content.Write("Sounds/hit.json",
                    R"({"m_Voices": [{"m_Wave": "noise", "m_Length": 0.06, "m_LowPass": 50000}]})");
    const engine::ContentErrors errors = Load();
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_TRUE(HasError(errors, "Sounds/hit.json", "/m_Voices/0/m_LowPass")) << errors.Describe();
    EXPECT_EQ(errors.All().front().expected, "a number from 0 to 20000");
    EXPECT_TRUE(m_Sounds.effects.empty()) << "no sound plays from a folder with problems";
}

TEST_F(SoundContentTest, AMissingSoundAndAnUnknownFileAreBothTold) {
    // One rename gives two errors: coin.json is required but absent, and coins.json matches no
    // known sound.
    std::filesystem::rename(m_Content.Root() / "Sounds/coin.json", m_Content.Root() / "Sounds/coins.json");
    const engine::ContentErrors errors = Load();
    EXPECT_EQ(errors.Count(), 2u) << errors.Describe();
    EXPECT_TRUE(HasError(errors, "Sounds/coin.json", "")) << errors.Describe();
    EXPECT_TRUE(HasError(errors, "Sounds/coins.json", "")) << errors.Describe();
}

TEST_F(SoundContentTest, ThereIsExactlyOneMusicLoop) {
    std::filesystem::copy(m_Content.Root() / "Sounds/Music/loop.json",
                          m_Content.Root() / "Sounds/Music/second.json");
    engine::ContentErrors errors = Load();
    // With two loops neither file is singled out; the error is told against the Music folder.
    EXPECT_TRUE(HasError(errors, "Sounds/Music", "")) << errors.Describe();
    // Now the folder is left without a loop, the opposite case, and it is told at the same place
    // as a single error.
    std::filesystem::remove(m_Content.Root() / "Sounds/Music/second.json");
    std::filesystem::remove(m_Content.Root() / "Sounds/Music/loop.json");
    errors = Load();
    EXPECT_EQ(errors.Count(), 1u) << errors.Describe();
    EXPECT_TRUE(HasError(errors, "Sounds/Music", "")) << errors.Describe();
}

} // namespace
