#include "platform/sdl/MixerSoundOutput.h"

#include "engine/audio/Samples.h"
#include "engine/log/Log.h"
#include "game/core/SoundId.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace platform {

namespace {

/// Sample frames per buffer: about 23 ms at 44.1 kHz, short enough that a sound starts with its moment.
constexpr int c_BufferFrames = 1024;
/// Mixer channel 0 carries the music; then the channels of the game's clock and of the interface.
constexpr int c_MusicChannel = 0;
constexpr int c_GameChannels = 12;
constexpr int c_InterfaceChannels = 11;
constexpr int c_GameTag = 1;
constexpr int c_InterfaceTag = 2;
constexpr int c_MusicFadeMilliseconds = 600;
/// Speeds are rounded to quarters, so a few sped-up copies of a sound serve every game speed.
constexpr float c_SpeedSteps = 4.f;
constexpr float c_MaxSpeed = 4.f;
/// The stream waits for the game at most this long, so a stalled game cannot hold the device forever.
constexpr auto c_LongestWait = std::chrono::milliseconds(500);
constexpr auto c_BufferDuration =
    std::chrono::microseconds(1'000'000LL * c_BufferFrames / MixerSoundOutput::c_Rate);

int MixerVolume(float _Volume) {
    return static_cast<int>(std::lround(std::clamp(_Volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerSoundOutput> MixerSoundOutput::Open(const game::SoundContent& _Content,
                                                         const Options& _Options, std::string& _Problem) {
    if (_Content.effects.size() != static_cast<std::size_t>(game::c_SoundCount)) {
        _Problem = "the sounds did not load";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _Problem = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerSoundOutput> output(new MixerSoundOutput(_Content, _Options));
    if (output->m_Music.bytes.empty()) {
        _Problem = "the sounds could not be converted to the stream's format";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Counting starts with the device's first buffer, so every sample of the stream is counted.
    Mix_SetPostMix(&MixerSoundOutput::AfterMix, output.get());
    // No changes allowed: SDL converts to the device itself, so the stream is what the game mixed.
    if (Mix_OpenAudioDevice(c_Rate, AUDIO_S16SYS, c_StreamChannels, c_BufferFrames, nullptr, 0) != 0) {
        _Problem = Mix_GetError();
        Mix_SetPostMix(nullptr, nullptr);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (!output->Start()) {
        _Problem = Mix_GetError();
        return nullptr; // the destructor closes the device
    }
    return output;
}

MixerSoundOutput::MixerSoundOutput(const game::SoundContent& _Content, const Options& _Options)
    : m_Options(_Options) {
    for (const engine::SoundDescription& effect : _Content.effects) {
        m_EffectSamples.push_back(effect.Synthesize(c_Rate));
    }
    for (int sound = 0; sound < game::c_SoundCount; ++sound) {
        auto converted = std::make_unique<Converted>();
        if (!Convert(m_EffectSamples[static_cast<std::size_t>(sound)], *converted)) {
            return;
        }
        m_Chunks[{sound, static_cast<int>(c_SpeedSteps)}] = std::move(converted);
    }
    Convert(_Content.music.Compose(c_Rate), m_Music);
}

bool MixerSoundOutput::Start() {
    if (Mix_AllocateChannels(1 + c_GameChannels + c_InterfaceChannels) !=
        1 + c_GameChannels + c_InterfaceChannels) {
        return false;
    }
    Mix_ReserveChannels(1);
    Mix_GroupChannels(1, c_GameChannels, c_GameTag);
    Mix_GroupChannels(1 + c_GameChannels, c_GameChannels + c_InterfaceChannels, c_InterfaceTag);
    for (auto& [key, converted] : m_Chunks) {
        if (!LoadChunk(*converted)) {
            return false;
        }
    }
    if (!LoadChunk(m_Music)) {
        return false;
    }
    if (!m_Options.logFile.empty()) {
        m_Log.open(m_Options.logFile);
        if (!m_Log) {
            engine::LogWarning("--sound-log: cannot write " + m_Options.logFile.string());
        }
        m_Log << fmt::format("{{\"rate\": {}, \"channels\": {}, \"bits\": 16}}\n", c_Rate, c_StreamChannels);
    }
    const std::lock_guard<std::mutex> guard(m_Lock);
    m_Started = true;
    return true;
}

MixerSoundOutput::~MixerSoundOutput() {
    {
        std::unique_lock<std::mutex> guard(m_Lock);
        if (m_Options.followFixedStep && m_Started) {
            CatchUpWithGame(guard);
        }
        m_Closing = true;
    }
    m_GameMoved.notify_all();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    for (auto& [key, converted] : m_Chunks) {
        Mix_FreeChunk(converted->chunk);
    }
    Mix_FreeChunk(m_Music.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSoundOutput::CatchUpWithGame(std::unique_lock<std::mutex>& _Guard) {
    // The game does not wait for the stream: on a busy machine the mixer's thread lags behind it, and
    // closing at once would cut off the end of what the game played. The stream is let reach the game's
    // last frame first (the buffer that crosses it goes on without waiting for a frame that will not
    // come), for as long as it keeps moving.
    m_Ending = true;
    m_GameMoved.notify_all();
    while (m_StreamFrames < m_AllowedFrames) {
        const std::int64_t seen = m_StreamFrames;
        if (!m_StreamMoved.wait_for(_Guard, c_LongestWait, [&] { return m_StreamFrames != seen; })) {
            engine::LogWarning("The audio device stopped taking sound: the end of the game's sound is lost");
            return;
        }
    }
}

bool MixerSoundOutput::Convert(const std::vector<float>& _Samples, Converted& _Out) {
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, c_Rate, AUDIO_S16SYS, c_StreamChannels, c_Rate) <= 0) {
        return false;
    }
    const int length = static_cast<int>(_Samples.size() * sizeof(float));
    _Out.bytes.assign(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult), 0);
    std::memcpy(_Out.bytes.data(), _Samples.data(), static_cast<std::size_t>(length));
    convert.buf = _Out.bytes.data();
    convert.len = length;
    if (SDL_ConvertAudio(&convert) != 0) {
        _Out.bytes.clear();
        return false;
    }
    _Out.bytes.resize(static_cast<std::size_t>(convert.len_cvt));
    return true;
}

bool MixerSoundOutput::LoadChunk(Converted& _Converted) {
    // The chunk refers to the bytes without owning them; they live as long as this output.
    _Converted.chunk =
        Mix_QuickLoad_RAW(_Converted.bytes.data(), static_cast<Uint32>(_Converted.bytes.size()));
    return _Converted.chunk != nullptr;
}

Mix_Chunk* MixerSoundOutput::ChunkFor(int _Sound, float _Speed) {
    const int step = static_cast<int>(std::lround(std::clamp(_Speed, 1.f, c_MaxSpeed) * c_SpeedSteps));
    std::unique_ptr<Converted>& converted = m_Chunks[{_Sound, step}];
    if (!converted) {
        converted = std::make_unique<Converted>();
        const std::vector<float>& samples = m_EffectSamples[static_cast<std::size_t>(_Sound)];
        if (Convert(engine::SpeedUp(samples, static_cast<float>(step) / c_SpeedSteps), *converted)) {
            LoadChunk(*converted);
        }
    }
    return converted->chunk;
}

void MixerSoundOutput::Push(Command _Command) {
    _Command.frame = m_Frame;
    const std::lock_guard<std::mutex> guard(m_Lock);
    m_Queue.push_back(_Command);
}

void MixerSoundOutput::Play(const engine::SoundPlay& _Play) {
    if (_Play.sound < 0 || _Play.sound >= game::c_SoundCount) {
        return;
    }
    Command command;
    command.kind = Command::Kind::Play;
    command.play = _Play;
    Push(command);
}

void MixerSoundOutput::SetGamePaused(bool _Paused) {
    Command command;
    command.kind = Command::Kind::Pause;
    command.flag = _Paused;
    Push(command);
}

void MixerSoundOutput::SetMusic(bool _Playing, float _Volume) {
    Command command;
    command.kind = Command::Kind::Music;
    command.flag = _Playing;
    command.volume = _Volume;
    Push(command);
}

void MixerSoundOutput::AdvanceTo(double _Seconds, long long _Frame) {
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_AllowedFrames = static_cast<std::int64_t>(_Seconds * c_Rate);
        m_Frame = _Frame;
    }
    m_GameMoved.notify_all();
}

void MixerSoundOutput::AfterMix(void* _Self, Uint8* /*_Stream*/, int _Length) {
    auto* self = static_cast<MixerSoundOutput*>(_Self);
    const std::int64_t bufferStart = self->m_Mixed;
    self->m_Mixed += _Length / c_FrameBytes;
    self->RunCommands(bufferStart, self->m_Mixed);
}

void MixerSoundOutput::RunCommands(std::int64_t _BufferStart, std::int64_t _MixedFrames) {
    std::vector<Command> commands;
    {
        std::unique_lock<std::mutex> guard(m_Lock);
        if (m_Options.followFixedStep && (!m_Started || m_Closing)) {
            // While setting up and closing the stream keeps to real time rather than racing ahead of a
            // game that has not begun or has ended.
            guard.unlock();
            std::this_thread::sleep_for(c_BufferDuration);
            return;
        }
        if (!m_Started) {
            return; // the main thread is still setting the mixer up
        }
        if (m_Options.followFixedStep) {
            m_GameMoved.wait_for(guard, c_LongestWait, [&] {
                return m_Closing || m_AllowedFrames >= _MixedFrames ||
                       (m_Ending && _BufferStart < m_AllowedFrames);
            });
        }
        commands.swap(m_Queue);
        m_StreamFrames = _MixedFrames;
    }
    m_StreamMoved.notify_all();
    // Mixer calls from inside its own callback are safe: SDL's audio lock may be taken again by the
    // thread that holds it.
    for (const Command& command : commands) {
        Execute(command, _MixedFrames);
    }
}

void MixerSoundOutput::Execute(const Command& _Command, std::int64_t _MixedFrames) {
    switch (_Command.kind) {
    case Command::Kind::Play: {
        const engine::SoundPlay& play = _Command.play;
        const bool followsGame = play.clock == engine::SoundClock::Game;
        const int tag = followsGame ? c_GameTag : c_InterfaceTag;
        int channel = Mix_GroupAvailable(tag);
        if (channel < 0) {
            channel = Mix_GroupOldest(tag);
        }
        Mix_Chunk* chunk = ChunkFor(play.sound, followsGame ? play.speed : 1.f);
        if (channel < 0 || chunk == nullptr) {
            return;
        }
        Mix_Volume(channel, MixerVolume(play.volume));
        if (Mix_PlayChannel(channel, chunk, 0) < 0) {
            return;
        }
        if (followsGame && m_GamePaused) {
            Mix_Pause(channel);
        }
        if (m_Log.is_open()) {
            m_Log << fmt::format("{{\"sound\": \"{}\", \"frame\": {}, \"sample\": {}, \"paused\": {}}}\n",
                                 game::SoundName(static_cast<game::SoundId>(play.sound)), _Command.frame,
                                 _MixedFrames, followsGame && m_GamePaused);
        }
        return;
    }
    case Command::Kind::Pause:
        m_GamePaused = _Command.flag;
        for (int channel = 1; channel <= c_GameChannels; ++channel) {
            if (m_GamePaused) {
                Mix_Pause(channel);
            } else {
                Mix_Resume(channel);
            }
        }
        if (m_Log.is_open()) {
            m_Log << fmt::format("{{\"game_paused\": {}, \"frame\": {}, \"sample\": {}}}\n", m_GamePaused,
                                 _Command.frame, _MixedFrames);
        }
        return;
    case Command::Kind::Music:
        if (m_Log.is_open() && _Command.flag != m_MusicPlaying) {
            m_Log << fmt::format("{{\"music\": {}, \"frame\": {}, \"sample\": {}}}\n", _Command.flag,
                                 _Command.frame, _MixedFrames);
        }
        if (_Command.flag) {
            Mix_Volume(c_MusicChannel, MixerVolume(_Command.volume));
            if (!m_MusicPlaying || Mix_FadingChannel(c_MusicChannel) == MIX_FADING_OUT) {
                Mix_HaltChannel(c_MusicChannel);
                Mix_PlayChannel(c_MusicChannel, m_Music.chunk, -1);
            }
        } else if (m_MusicPlaying) {
            Mix_FadeOutChannel(c_MusicChannel, c_MusicFadeMilliseconds);
        }
        m_MusicPlaying = _Command.flag;
        return;
    }
}

} // namespace platform
