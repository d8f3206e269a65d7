#pragma once

#include "engine/services/SoundOutput.h"
#include "game/world/SoundContent.h"

#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// Plays the game's sounds through SDL2_mixer: every effect and the music loop are synthesised from
/// content when it opens, the music loops on a channel of its own, and the effects that follow the
/// game's clock play on channels that pause with the game and are sped up with it. Open() gives nothing
/// when no audio device can be opened, and the game plays on without sound.
///
/// The game's requests are queued and carried out by the mixer's own thread between two buffers, so
/// the main thread never waits for the audio device, and each effect's place in the stream is known to
/// the sample.
class MixerSoundOutput : public engine::SoundOutput {
public:
    /// Where the output writes one JSON line per effect it starts (for checking the written stream):
    /// the sound, the frame and the sample of the stream at which it starts; and one line each time the
    /// game's sounds are held or let go, and each time the music starts or stops.
    struct Options {
        std::filesystem::path logFile;
        /// Runs at the fixed step: the stream waits for the game, so what is heard lines up with the
        /// game's time however fast the frames are drawn.
        bool followFixedStep = false;
    };

    /// The stream every sound is mixed into: 16-bit stereo at 44.1 kHz, which SDL converts to the device.
    static constexpr int c_Rate = 44100;
    static constexpr int c_StreamChannels = 2;
    static constexpr int c_FrameBytes = 4;

    /// Makes the sounds and opens the audio device; nullptr (with the reason in _Problem) without one.
    static std::unique_ptr<MixerSoundOutput> Open(const game::SoundContent& _Content, const Options& _Options,
                                                  std::string& _Problem);
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    void Play(const engine::SoundPlay& _Play) override;
    void SetGamePaused(bool _Paused) override;
    void SetMusic(bool _Playing, float _Volume) override;

    /// Tells the output how far the game has run, in seconds of real time; with followFixedStep the
    /// stream is mixed no further than that. _Frame is written to the log.
    void AdvanceTo(double _Seconds, long long _Frame);

private:
    /// One request of the game, carried out on the mixer's thread.
    struct Command {
        enum class Kind { Play, Pause, Music } kind = Kind::Play;
        engine::SoundPlay play;
        bool flag = false;
        float volume = 0.f;
        long long frame = 0;
    };

    /// Samples in the stream's format, and the mixer's chunk over them once the device is open.
    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    /// Makes every effect at its own speed and the music, before the device opens.
    MixerSoundOutput(const game::SoundContent& _Content, const Options& _Options);
    /// With the device open: the chunks, the channels and their groups; false if the mixer refuses.
    bool Start();
    /// Mono samples in -1..1 as the stream's bytes; false if SDL cannot convert them.
    static bool Convert(const std::vector<float>& _Samples, Converted& _Out);
    static bool LoadChunk(Converted& _Converted);
    Mix_Chunk* ChunkFor(int _Sound, float _Speed);
    static void AfterMix(void* _Self, Uint8* _Stream, int _Length);
    void Push(Command _Command);
    /// On the mixer's thread, after the buffer from _BufferStart to _MixedFrames was mixed: waits for the
    /// game when following the fixed step, then carries out what was asked.
    void RunCommands(std::int64_t _BufferStart, std::int64_t _MixedFrames);
    /// On closing, with the lock held: waits until the stream has reached the game's last frame.
    void CatchUpWithGame(std::unique_lock<std::mutex>& _Guard);
    void Execute(const Command& _Command, std::int64_t _MixedFrames);

    Options m_Options;
    std::ofstream m_Log;
    /// Each effect at each speed it was asked at (in quarter steps); faster copies are made when first
    /// needed.
    std::map<std::pair<int, int>, std::unique_ptr<Converted>> m_Chunks;
    std::vector<std::vector<float>> m_EffectSamples;
    Converted m_Music;
    bool m_GamePaused = false;
    bool m_MusicPlaying = false;
    long long m_Frame = 0;

    /// Sample frames mixed so far (mixer's thread only), counted from the device's first buffer.
    std::int64_t m_Mixed = 0;
    /// Shared with the mixer's thread: the queue, how far the game allows the stream to go, whether the
    /// setting up is done (the stream waits for the game only after it), how far the stream has been
    /// mixed, the game has ended (the stream catches up with it), closing.
    std::mutex m_Lock;
    std::condition_variable m_GameMoved;
    std::condition_variable m_StreamMoved;
    std::vector<Command> m_Queue;
    std::int64_t m_AllowedFrames = 0;
    std::int64_t m_StreamFrames = 0;
    bool m_Started = false;
    bool m_Ending = false;
    bool m_Closing = false;
};

} // namespace platform
