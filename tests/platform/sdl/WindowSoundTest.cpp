// The game's sound in a real window, written to a file by SDL's disk audio driver: a chapter played by the
// bot sounds at the moments of its hits and of its victory and is silent in between; with both sound
// settings off the stream is silent from start to end; by default the music plays to the last frame, and
// with the effects switched off it plays alone.
#include "WindowProcess.h"
#include "engine/audio/SoundDescription.h"
#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ContentFolder.h"
#include "game/progression/SaveManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace platform {
namespace {

using testing::RunCommand;
using testing::TempFolder;

/// The bot wins the first chapter with seed 7 at about frame 3040; a few seconds more let the victory
/// sound out.
constexpr int c_ChapterFrames = 3300;
/// The stream's frame rate and two buffers of the mixer: a sound starts within that of its moment.
constexpr int c_Rate = 44100;
constexpr std::int64_t c_StartSlack = 2048;

/// One effect started, as the game's sound log tells it.
struct Started {
    std::string sound;
    std::int64_t sample = 0;
};

/// A stretch of the stream in sample frames.
struct Span {
    std::int64_t from = 0;
    std::int64_t to = 0;
};

/// What a run wrote: the stream (left and right 16-bit samples), the effects started in it and the
/// stretches in which the game's sounds were held (they sound on after them).
struct SoundRun {
    std::vector<std::int16_t> stream;
    std::vector<Started> started;
    std::vector<Span> paused;
    /// Where the music started playing.
    std::vector<std::int64_t> musicStarts;
    /// What the game printed (a stream that stopped moving is reported there).
    std::string output;

    std::int64_t Frames() const { return static_cast<std::int64_t>(stream.size() / 2); }

    /// The loudest sample in [_From, _To) of the stream, in sample frames.
    int PeakBetween(std::int64_t _From, std::int64_t _To) const {
        int peak = 0;
        for (std::int64_t frame = std::max<std::int64_t>(_From, 0); frame < std::min(_To, Frames());
             ++frame) {
            for (int side = 0; side < 2; ++side) {
                peak = std::max(
                    peak, std::abs(static_cast<int>(stream[static_cast<std::size_t>(frame * 2 + side)])));
            }
        }
        return peak;
    }

    std::vector<std::int64_t> StartsOf(const std::string& _Sound) const {
        std::vector<std::int64_t> starts;
        for (const Started& entry : started) {
            if (entry.sound == _Sound) {
                starts.push_back(entry.sample);
            }
        }
        return starts;
    }
};

/// The effects as content describes them, for their lengths.
std::vector<engine::SoundDescription> LoadSounds() {
    engine::ContentErrors errors;
    std::vector<engine::SoundDescription> sounds =
        engine::LoadAll<engine::SoundDescription>(TIDEWAKE_CONTENT_DIR, "Sounds", errors);
    EXPECT_TRUE(errors.Empty());
    return sounds;
}

class WindowSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::HasProgram("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed: no virtual display to open the window on";
        }
    }

    /// Stores the two sound switches as the settings would, in the player's data folder of the run.
    void StoreSettings(bool _Effects, bool _Music) {
        engine::PreferenceStore store(m_Folder.Root() / "save" / engine::c_PreferenceFileName);
        store.SetInt(game::SaveManager::c_SoundEffectsOffKey, _Effects ? 0 : 1);
        store.SetInt(game::SaveManager::c_MusicOffKey, _Music ? 0 : 1);
        ASSERT_TRUE(store.Flush());
    }

    /// Plays _Frames frames with the bot at the fixed step, the sound going to a file, and reads it back.
    /// _DeviceDelayMs is how long the disk device takes for each buffer: above 23 ms the stream runs
    /// slower than the game and lags behind it, as it does on a busy machine.
    std::optional<SoundRun> Play(int _Frames, int _DeviceDelayMs = 0) {
        const std::filesystem::path stream = m_Folder.Root() / "stream.raw";
        const std::filesystem::path log = m_Folder.Root() / "sounds.jsonl";
        // A small window draws faster; the game and its sounds are the same at any size.
        const std::string command = fmt::format(
            "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE={} SDL_DISKAUDIODELAY={} {} --content {} --save-dir "
            "{} "
            "--seed 7 --player bot --width 180 --height 320 --frames {} --screenshot {} --sound-log {}",
            stream.string(), _DeviceDelayMs, TIDEWAKE_GAME_PATH, TIDEWAKE_CONTENT_DIR,
            (m_Folder.Root() / "save").string(), _Frames, (m_Folder.Root() / "last.png").string(),
            log.string());
        const auto result = RunCommand(testing::UnderVirtualDisplay(command), m_Folder.Root());
        EXPECT_EQ(result.exitCode, 0) << result.output;
        if (result.exitCode != 0) {
            return std::nullopt;
        }
        SoundRun run;
        run.output = result.output;
        const std::string bytes = testing::ReadFile(stream);
        run.stream.resize(bytes.size() / sizeof(std::int16_t));
        std::memcpy(run.stream.data(), bytes.data(), run.stream.size() * sizeof(std::int16_t));
        std::istringstream lines(testing::ReadFile(log));
        std::string line;
        std::getline(lines, line);
        const nlohmann::json format = nlohmann::json::parse(line);
        EXPECT_EQ(format.at("rate"), c_Rate);
        EXPECT_EQ(format.at("channels"), 2);
        EXPECT_EQ(format.at("bits"), 16);
        while (std::getline(lines, line)) {
            const nlohmann::json entry = nlohmann::json::parse(line);
            const auto sample = entry.at("sample").get<std::int64_t>();
            if (entry.contains("sound")) {
                run.started.push_back({entry.at("sound").get<std::string>(), sample});
            } else if (entry.contains("music")) {
                if (entry.at("music").get<bool>()) {
                    run.musicStarts.push_back(sample);
                }
            } else if (entry.at("game_paused").get<bool>()) {
                run.paused.push_back({sample, std::numeric_limits<std::int64_t>::max()});
            } else if (!run.paused.empty()) {
                run.paused.back().to = sample;
            }
        }
        return run;
    }

    // The stream is written as it is mixed, and the stream waits for the game only so long: a write held
    // up by a disk busy with other work (a build) would stall it long enough to cut its end off or let it
    // run ahead of the game. In memory, the stream keeps to the game however loaded the machine is.
    TempFolder m_Folder{testing::MemoryFolder()};
};

TEST_F(WindowSoundTest, AChapterSoundsAtItsHitsAndVictoryAndIsSilentBetween) {
    StoreSettings(true, false); // music off, so every sound in the stream is an effect
    const std::optional<SoundRun> run = Play(c_ChapterFrames);
    ASSERT_TRUE(run);
    // The stream follows the game's time: as long as the frames played.
    EXPECT_NEAR(static_cast<double>(run->Frames()) / c_Rate, c_ChapterFrames / 60.0, 0.5) << run->output;

    const std::vector<std::int64_t> hits = run->StartsOf("hit");
    ASSERT_GE(hits.size(), 10u);
    for (const std::int64_t hit : hits) {
        // A hit lasts 80 ms.
        EXPECT_GT(run->PeakBetween(hit, hit + c_StartSlack + c_Rate / 12), 1000) << "hit at sample " << hit;
    }
    const std::vector<std::int64_t> victory = run->StartsOf("victory");
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_GT(run->PeakBetween(victory[0] + c_Rate / 2, victory[0] + c_Rate), 1000)
        << "the victory's last chord sounds half a second after it starts";
    EXPECT_EQ(run->StartsOf("defeat").size(), 0u);

    // Where no effect has been sounding for a tenth of a second, the stream is silent: the sound in it
    // is the effects' and theirs alone.
    const std::vector<engine::SoundDescription> sounds = LoadSounds();
    int silentGaps = 0;
    std::int64_t soundingUntil = 0;
    for (std::size_t index = 1; index < run->started.size(); ++index) {
        const Started& previous = run->started[index - 1];
        const auto described =
            std::find_if(sounds.begin(), sounds.end(), [&](const engine::SoundDescription& _Sound) {
                return _Sound.m_Name == previous.sound;
            });
        ASSERT_NE(described, sounds.end()) << previous.sound;
        soundingUntil = std::max(soundingUntil, previous.sample + c_StartSlack +
                                                    static_cast<std::int64_t>(described->Length() * c_Rate));
        const std::int64_t next = run->started[index].sample;
        // A sound held by a pause sounds on after it: leave out the stretches that may hold such a tail.
        const bool afterPause = std::any_of(run->paused.begin(), run->paused.end(), [&](const Span& _Pause) {
            return _Pause.from < next && soundingUntil < _Pause.to + 2 * c_Rate;
        });
        if (next - soundingUntil > c_Rate / 10 && !afterPause) {
            ++silentGaps;
            EXPECT_EQ(run->PeakBetween(soundingUntil, next), 0)
                << "between samples " << soundingUntil << " and " << next;
        }
    }
    EXPECT_GE(silentGaps, 10);
}

TEST_F(WindowSoundTest, BothSettingsOffGiveASilentStream) {
    StoreSettings(false, false);
    // Long enough for the first wave to reach the raft and be shot at.
    const std::optional<SoundRun> run = Play(1500);
    ASSERT_TRUE(run);
    EXPECT_NEAR(static_cast<double>(run->Frames()) / c_Rate, 1500 / 60.0, 0.5) << run->output;
    EXPECT_TRUE(run->started.empty());
    EXPECT_EQ(run->PeakBetween(0, run->Frames()), 0);
}

/// The music sounds in every quarter of a second of the stream from where it started (two buffers after,
/// for the mixer to take it) to the game's last frame.
void ExpectMusicUntil(const SoundRun& _Run, std::int64_t _End) {
    ASSERT_EQ(_Run.musicStarts.size(), 1u);
    ASSERT_LT(_Run.musicStarts[0], _End);
    for (std::int64_t from = _Run.musicStarts[0] + c_StartSlack; from < _End; from += c_Rate / 4) {
        EXPECT_GT(_Run.PeakBetween(from, std::min(from + c_Rate / 4, _End)), 200) << "at sample " << from;
    }
}

TEST_F(WindowSoundTest, MusicPlaysByDefaultToTheLastFrameEvenWhenTheStreamLagsBehind) {
    // A device slower than real time: the game reaches its last frame well before the stream does, and
    // closing waits for the stream to get there rather than cutting it short.
    constexpr int c_Frames = 240;
    constexpr int c_SlowDeviceMs = 35;
    const std::optional<SoundRun> run = Play(c_Frames, c_SlowDeviceMs);
    ASSERT_TRUE(run);
    const std::int64_t end = std::int64_t{c_Frames} * c_Rate / 60;
    EXPECT_GE(run->Frames(), end) << "the stream reaches the game's last frame\n" << run->output;
    ExpectMusicUntil(*run, end);
}

TEST_F(WindowSoundTest, EffectsSwitchedOffAreSilentWhileTheMusicPlays) {
    StoreSettings(false, true);
    // Long enough for the first wave to reach the raft and be shot at, the merges and coins of the bot.
    constexpr int c_Frames = 1500;
    const std::optional<SoundRun> run = Play(c_Frames);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->started.empty()) << "the first effect: " << run->started.front().sound;
    ExpectMusicUntil(*run, std::int64_t{c_Frames} * c_Rate / 60);
}

} // namespace
} // namespace platform
