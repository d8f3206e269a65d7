// The sound manager: what it plays of the requests of a frame, its settings in the store, the game's
// clock and speed, the music around the end of a chapter, and the sounds of a whole chapter played by the
// bot beside its haptics.
#include "game/world/SoundManager.h"
#include "engine/ui/Button.h"
#include "game/core/FSMManager.h"
#include "game/core/SoundRequests.h"
#include "game/progression/SaveManager.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using game::SoundId;

/// Writes down what the platform is asked to play, with the frame it was asked in.
class RecordingSounds : public engine::SoundOutput {
public:
    // One entry is made per Play call, in call order; the sound is cast back from the engine's
    // number to the game's enum so that tests can compare names.
    struct Played {
        SoundId sound;
        engine::SoundPlay play;
        long long frame;
    };

    // The frame is read from the current context during the call, so it is the frame in which the
    // sound was handed over, which can be later than the frame of the request.
    void Play(const engine::SoundPlay& _Play) override {
        played.push_back(
            {static_cast<SoundId>(_Play.sound), _Play, engine::CurrentContext().time.GetFrameCount()});
    }
    void SetGamePaused(bool _Paused) override { paused = _Paused; }
    // Only the latest state is kept, so a test sees whether music plays now and how loud, not how
    // often it was asked for.
    void SetMusic(bool _Playing, float _Volume) override {
        music = _Playing;
        musicVolume = _Volume;
    }

    // Keeps the order of play and any repeats, so comparing the whole list checks order and count
    // together.
    std::vector<SoundId> Sounds() const {
        std::vector<SoundId> sounds;
        for (const Played& entry : played) {
            sounds.push_back(entry.sound);
        }
        return sounds;
    }
    // The frames come out in ascending order because entries are appended as the frames pass; the
    // list is empty for a sound that was not played.
    std::vector<long long> FramesOf(SoundId _Sound) const {
        std::vector<long long> frames;
        for (const Played& entry : played) {
            if (entry.sound == _Sound) {
                frames.push_back(entry.frame);
            }
        }
        return frames;
    }

    std::vector<Played> played;
    bool paused = false;
    bool music = false;
    float musicVolume = 0.f;
};

/// A small scene with the save store, the phase machine and the sound manager.
class SoundManagerTest : public testing_support::GameFixture {
protected:
    // The recorder is a member of this class and is destroyed before the base fixture with its
    // engine, so the engine must let go of the pointer first.
    ~SoundManagerTest() override { m_Engine.Context().sounds.SetOutput(nullptr); }

    // Settings are read while the scene loads, so a test writes them to the store before calling
    // this. It may be called again in one test to read changed settings. The default interval of 0
    // keeps spacing out of tests that are about something else. A failed assertion here leaves
    // only this method, not the test that called it.
    void Build(int _MaxPerFrame = 4, float _Interval = 0.f) {
        m_Engine.Context().scenes.Register("Sounds", [this, _MaxPerFrame, _Interval](engine::Scene& _Scene) {
            _Scene.CreateGameObject("SaveManager").AddComponent<game::SaveManager>();
            _Scene.CreateGameObject("FSMManager").AddComponent<game::FSMManager>();
            game::SoundManager& manager =
                _Scene.CreateGameObject("SoundManager").AddComponent<game::SoundManager>();
            manager.SetMaxSoundsPerFrame(_MaxPerFrame);
            // The manager takes one interval per sound; the tests give all of them the same value.
            std::array<float, game::c_SoundCount> intervals{};
            intervals.fill(_Interval);
            manager.SetMinIntervals(intervals);
            m_Manager = &manager;
        });
        // The recorder has to be in place before the load, or the music started with the scene
        // would go unrecorded.
        m_Engine.Context().sounds.SetOutput(&m_Recorder);
        m_Engine.Context().LoadSceneNow("Sounds");
        Step(1);
        ASSERT_TRUE(m_Manager);
    }

    // Filled in while the scene is being built, so it is empty until Build has loaded the scene
    // and refers to the newest manager after another Build.
    engine::Ref<game::SoundManager> m_Manager;
    RecordingSounds m_Recorder;
};

// Nothing is stored here, so this checks the defaults: the stored flags say "off", and a missing
// flag therefore leaves effects and music on.
TEST_F(SoundManagerTest, AFreshInstallationPlaysEffectsAndMusicAtFullVolume) {
    Build();
    EXPECT_TRUE(m_Manager->IsSoundEffectsEnabled());
    EXPECT_TRUE(m_Manager->IsMusicEnabled());
    EXPECT_TRUE(m_Recorder.music);
    EXPECT_FLOAT_EQ(m_Recorder.musicVolume, 1.f);
    game::RequestSound(SoundId::Merge);
    Step(1);
    ASSERT_EQ(m_Recorder.Sounds(), std::vector<SoundId>{SoundId::Merge});
    EXPECT_FLOAT_EQ(m_Recorder.played[0].play.volume, 1.f);
}

TEST_F(SoundManagerTest, StoredSettingsAreReadAndSwitchingStoresThem) {
    // The flags are inverted: 1 means switched off, 0 means on.
    Store().SetInt(game::SaveManager::c_SoundEffectsOffKey, 1);
    Store().SetInt(game::SaveManager::c_MusicOffKey, 1);
    Store().SetFloat(game::SaveManager::c_MusicVolumeKey, 0.25f);
    Build();
    EXPECT_FALSE(m_Recorder.music);
    game::RequestSound(SoundId::Merge);
    // The second frame shows that the request is not merely late.
    Step(2);
    EXPECT_TRUE(m_Recorder.played.empty());

    // The music starts within this call, with no frame run in between, and at the stored 0.25:
    // being switched off did not lose the level.
    m_Manager->EnableMusic(true);
    EXPECT_TRUE(m_Recorder.music);
    EXPECT_FLOAT_EQ(m_Recorder.musicVolume, 0.25f);
    m_Manager->EnableSoundEffects(true);
    m_Manager->SetSoundEffectsVolume(0.5f);
    game::RequestSound(SoundId::Coin);
    Step(1);
    ASSERT_EQ(m_Recorder.Sounds(), std::vector<SoundId>{SoundId::Coin});
    EXPECT_FLOAT_EQ(m_Recorder.played[0].play.volume, 0.5f);
    // The fallback of -1 is neither flag value, so a key that was not written fails the check
    // instead of passing as 0.
    EXPECT_EQ(Store().GetInt(game::SaveManager::c_SoundEffectsOffKey, -1), 0);
    EXPECT_EQ(Store().GetInt(game::SaveManager::c_MusicOffKey, -1), 0);
    EXPECT_FLOAT_EQ(Store().GetFloat(game::SaveManager::c_SoundEffectsVolumeKey, -1.f), 0.5f);
}

// Each case stores one level for both volumes and loads the scene anew, since the levels are read
// at the load. Not-a-number needs its own case because it compares false with both ends, so a test
// for "below 0 or above 1" alone would let it through.
TEST_F(SoundManagerTest, AStoredVolumeOutsideItsRangeIsDamageAndReadsAsFull) {
    // The ends of the range are levels like any other; beyond them, and anything not a number, is damage.
    const struct {
        float stored;
        float read;
    } cases[] = {{0.f, 0.f},
                 {1.f, 1.f},
                 {0.35f, 0.35f},
                 {1.0001f, 1.f},
                 {-0.0001f, 1.f},
                 {7.f, 1.f},
                 {-2.f, 1.f},
                 {std::numeric_limits<float>::quiet_NaN(), 1.f},
                 {std::numeric_limits<float>::infinity(), 1.f}};
    for (const auto& entry : cases) {
        Store().SetFloat(game::SaveManager::c_SoundEffectsVolumeKey, entry.stored);
        Store().SetFloat(game::SaveManager::c_MusicVolumeKey, entry.stored);
        Build();
        // The float comparison allows 4 units in the last place, about 5e-7 near 1, so 1.0001
        // passed through unchanged would still fail.
        EXPECT_FLOAT_EQ(m_Manager->GetSoundEffectsVolume(), entry.read) << entry.stored;
        EXPECT_FLOAT_EQ(m_Manager->GetMusicVolume(), entry.read) << entry.stored;
        EXPECT_FLOAT_EQ(m_Recorder.musicVolume, entry.read) << "the music plays at the level read";
    }
    // A level of another type (an integer or a text where a number belongs) is damage too.
    Store().SetInt(game::SaveManager::c_SoundEffectsVolumeKey, 0);
    // The integer 0 stored for the effects would mean silence if it were converted; the expected 1
    // shows that the type is checked and not just the value.
    Store().SetString(game::SaveManager::c_MusicVolumeKey, "loud");
    Build();
    EXPECT_FLOAT_EQ(m_Manager->GetSoundEffectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(m_Manager->GetMusicVolume(), 1.f);

    // A level asked for beyond an end is stored at that end.
    m_Manager->SetMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(Store().GetFloat(game::SaveManager::c_MusicVolumeKey, -1.f), 1.f);
    // Asking and reading treat the low end differently: -0.5 asked for is stored as 0, while -0.5
    // found in the store would read as 1.
    m_Manager->SetSoundEffectsVolume(-0.5f);
    EXPECT_FLOAT_EQ(Store().GetFloat(game::SaveManager::c_SoundEffectsVolumeKey, -1.f), 0.f);
}

TEST_F(SoundManagerTest, AFrameStartsEachSoundOnceAndAtMostItsCapTheRestLater) {
    Build(3);
    // Repeats within a frame collapse into one pending sound, so the six requests of this test
    // leave four sounds for a cap of three.
    for (int repeat = 0; repeat < 3; ++repeat) {
        game::RequestSound(SoundId::Hit);
    }
    game::RequestSound(SoundId::Coin);
    game::RequestSound(SoundId::Merge);
    game::RequestSound(SoundId::Victory);
    Step(1);
    // Victory, merge and coin come before hit in the list of sounds; the hit waits a frame.
    EXPECT_EQ(m_Recorder.Sounds(), (std::vector<SoundId>{SoundId::Victory, SoundId::Merge, SoundId::Coin}));
    // The hit held back by the cap is kept and plays in the next frame without a new request.
    Step(1);
    EXPECT_EQ(m_Recorder.Sounds(),
              (std::vector<SoundId>{SoundId::Victory, SoundId::Merge, SoundId::Coin, SoundId::Hit}));
    // Further frames would bring out any repeated hit still waiting; the count stays at three
    // sounds plus one.
    Step(5);
    EXPECT_EQ(m_Recorder.played.size(), 4u) << "three requests in one frame made one hit";
}

// Shows that a request made too early is delayed and not lost. With the first hit in frame f, the
// second request is pending from frame f+1 and plays in f+6.
TEST_F(SoundManagerTest, ARequestWithinTheIntervalWaitsForIt) {
    Build(4, 0.1f);
    game::RequestSound(SoundId::Hit);
    Step(1);
    game::RequestSound(SoundId::Hit);
    Step(1);
    EXPECT_EQ(m_Recorder.FramesOf(SoundId::Hit).size(), 1u);
    // These ten frames reach f+11, past the end of the interval at f+6 and short of where a
    // further hit could follow at f+12.
    Step(10);
    const std::vector<long long> frames = m_Recorder.FramesOf(SoundId::Hit);
    ASSERT_EQ(frames.size(), 2u);
    // 0.1 s at 60 frames a second; the comparison with the interval is not strict.
    EXPECT_EQ(frames[1] - frames[0], 6);
}

TEST_F(SoundManagerTest, SwitchedOffTheRequestsAreDropped) {
    Store().SetInt(game::SaveManager::c_SoundEffectsOffKey, 1);
    Build();
    game::RequestSound(SoundId::Merge);
    // The frame must run while effects are off, because that is where the request is discarded; if
    // it were kept, it would sound after the switch below.
    Step(1);
    m_Manager->EnableSoundEffects(true);
    Step(2);
    EXPECT_TRUE(m_Recorder.played.empty());
}

// Interface sounds keep normal speed whatever the game's time scale is, while sounds of the fight
// carry the scale as their speed and stop when it is 0.
TEST_F(SoundManagerTest, TheFightsSoundsFollowTheGamesClockAndSpeed) {
    Build();
    engine::Time& time = m_Engine.Context().time;
    time.SetTimeScale(2.f);
    game::RequestSound(SoundId::Hit);
    game::RequestSound(SoundId::Button);
    Step(1);
    ASSERT_EQ(m_Recorder.played.size(), 2u);
    // The button comes first although the hit was requested first: sounds leave in the order of
    // the list of sounds, not of the requests.
    EXPECT_EQ(m_Recorder.played[0].play.clock, engine::SoundClock::Interface);
    EXPECT_FLOAT_EQ(m_Recorder.played[0].play.speed, 1.f);
    EXPECT_EQ(m_Recorder.played[1].play.clock, engine::SoundClock::Game);
    EXPECT_FLOAT_EQ(m_Recorder.played[1].play.speed, 2.f);
    EXPECT_FALSE(m_Recorder.paused);

    time.SetTimeScale(0.f);
    // The output learns of the pause when a frame runs, so each change of the time scale needs a
    // step before it can be checked.
    Step(1);
    EXPECT_TRUE(m_Recorder.paused);
    EXPECT_TRUE(m_Recorder.music) << "the music plays on through a pause";
    time.SetTimeScale(1.f);
    Step(1);
    EXPECT_FALSE(m_Recorder.paused);
}

TEST_F(SoundManagerTest, TheEndOfAChapterPlaysItsSoundAndStopsTheMusic) {
    for (const auto& [phase, sound] : {std::pair{game::GamePhase::SUCCESS, SoundId::Victory},
                                       std::pair{game::GamePhase::FAILURE, SoundId::Defeat}}) {
        // The recorder outlives the scene, so the first round's sound has to be cleared before the
        // second round compares the whole list.
        m_Recorder.played.clear();
        Build();
        // The first round ended with the music stopped, so in the second round this also shows
        // that a newly loaded scene starts it again.
        ASSERT_TRUE(m_Recorder.music);
        game::FSMManager::Instance()->ChangePhase(game::GamePhase::GAME);
        game::FSMManager::Instance()->ChangePhase(phase);
        Step(1);
        // Comparing the whole list also shows that entering GAME adds no sound of its own.
        EXPECT_EQ(m_Recorder.Sounds(), std::vector<SoundId>{sound});
        EXPECT_FALSE(m_Recorder.music);
    }
}

TEST_F(SoundManagerTest, APressedButtonClicks) {
    Build();
    engine::GameObject& object = m_Engine.Context().GetScene()->CreateGameObject("Button");
    // The handler is called directly, so no pointer or layout is needed. The test requests no
    // sound itself; the click alone has to lead to one.
    object.AddComponent<engine::Button>().OnPointerClick();
    Step(1);
    EXPECT_EQ(m_Recorder.Sounds(), std::vector<SoundId>{SoundId::Button});
}

/// Records the haptics with the frame they played in.
class RecordingHaptics : public engine::HapticsOutput {
public:
    void Play(engine::HapticPreset _Preset) override {
        played.emplace_back(_Preset, engine::CurrentContext().time.GetFrameCount());
    }
    /// Each haptic with the frame it played in.
    std::vector<std::pair<engine::HapticPreset, long long>> played;
};

// The recorders here are locals of the test body and gone by the time the destructor runs, so both
// outputs are detached before the base fixture takes the engine down.
class ChapterSoundTest : public testing_support::GameFixture {
protected:
    ~ChapterSoundTest() override {
        m_Engine.Context().sounds.SetOutput(nullptr);
        m_Engine.Context().haptics.SetOutput(nullptr);
    }
};

// One whole chapter is played first and judged afterwards from the two recordings: which sounds
// occurred, how often the countable ones did, and whether each haptic can be matched to a sound.
TEST_F(ChapterSoundTest, AChapterSoundsItsMomentsAndEveryHapticHasItsSound) {
    // Haptics are off until this is stored, and it must be stored before the game loads; without
    // it there would be nothing to match.
    Store().SetInt("VibrationEnabled", 1);
    RecordingSounds sounds;
    RecordingHaptics haptics;
    m_Engine.Context().sounds.SetOutput(&sounds);
    m_Engine.Context().haptics.SetOutput(&haptics);
    // A fixed seed makes the bot's chapter repeatable, which the demand for a SUCCESS below relies
    // on.
    m_Engine.Context().random.Seed(7);
    LoadGame();
    platform::BotPlayer bot;
    // One chapter with a limit of 600 seconds; the hook lets the bot act ahead of the frames that
    // the runner steps.
    const auto reports = platform::ChapterRunner(m_Engine.Context(), 1, 600.0, [&] {
                             bot.BeforeFrame(m_Engine.Context());
                         }).Run(m_Engine);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].phase, "SUCCESS");

    for (const SoundId sound :
         {SoundId::WaveStart, SoundId::WaveEnd, SoundId::PickUp, SoundId::Place, SoundId::Merge,
          SoundId::Coin, SoundId::EnemyDeath, SoundId::Hit, SoundId::AttackArcher, SoundId::Button,
          SoundId::CardShown, SoundId::CardPicked}) {
        EXPECT_FALSE(sounds.FramesOf(sound).empty()) << game::SoundName(sound);
    }
    EXPECT_EQ(sounds.FramesOf(SoundId::Victory).size(), 1u);
    // The number of waves comes from the runner's report, so the check does not depend on how long
    // the chapter is.
    EXPECT_EQ(sounds.FramesOf(SoundId::WaveStart).size(), static_cast<std::size_t>(reports[0].waveCount));

    // A haptic's moment sounds at once, while the haptic may wait for its strength's least interval on
    // game time (which stands still while the intro pauses the game), and requests made while one waits
    // make one haptic. So the k-th haptic of a strength comes in or after the frame of the k-th sound of
    // its moments.
    const auto framesOfAll = [&](std::initializer_list<SoundId> _Sounds) {
        std::vector<long long> frames;
        for (const SoundId sound : _Sounds) {
            const std::vector<long long> more = sounds.FramesOf(sound);
            frames.insert(frames.end(), more.begin(), more.end());
        }
        // Each list is sorted by itself, but joined they are not: merges in frames 10 and 50 with
        // a card in 30 give 10, 50, 30, which must become 10, 30, 50 before counting.
        std::sort(frames.begin(), frames.end());
        return frames;
    };
    const std::vector<std::pair<engine::HapticPreset, std::vector<long long>>> strengths{
        {engine::HapticPreset::Heavy, framesOfAll({SoundId::Merge, SoundId::CardPicked})},
        {engine::HapticPreset::Medium, framesOfAll({SoundId::Place, SoundId::PlankAdded})},
        {engine::HapticPreset::Light, framesOfAll({SoundId::EnemyDeath, SoundId::Reroll})}};
    // The haptics of one strength are counted in play order and compared with the sound at the
    // same place. With sounds in frames 10, 12 and 40, haptics in 10, 16 and 40 pass, while a
    // second haptic in 11 fails.
    for (const auto& [preset, soundFrames] : strengths) {
        std::size_t count = 0;
        for (const auto& [played, frame] : haptics.played) {
            if (played != preset) {
                continue;
            }
            // This has to stop the test, because the next line uses the count as an index.
            ASSERT_LT(count, soundFrames.size()) << "a haptic without its sound in frame " << frame;
            EXPECT_GE(frame, soundFrames[count]) << engine::HapticPresetName(preset);
            ++count;
        }
        // Without this a strength that did not play at all would pass the loop unchecked.
        EXPECT_GT(count, 0u) << engine::HapticPresetName(preset);
    }
}

} // namespace
