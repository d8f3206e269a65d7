/*
 * Turns the checked numbers of a voice into samples added to a buffer. Read fills the fields once;
 * MixInto then makes each sample by taking a raw wave value, smoothing it with the low-pass,
 * scaling it by envelope, volume and gain, and advancing phase and pitch. Phase counts in waves,
 * from 0 up to 1, so the wave shapes do not depend on pitch or sample rate. Nothing is kept
 * between calls, so equal fields, arguments and seed add equal samples.
 */
#include "engine/audio/SynthVoice.h"

#include "engine/audio/AudioFields.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/NamedChoices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {

namespace {

/// The audible range of pitches a voice may use.
constexpr float c_MinPitch = 20.f;
constexpr float c_MaxPitch = 20000.f;
/// A voice shorter than a few milliseconds is a click, longer than this is no longer an effect.
constexpr float c_MinLength = 0.005f;
constexpr float c_MaxSeconds = 30.f;

constexpr NamedChoices<Waveform, 5> c_Waveforms{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"saw", Waveform::Saw},
    {"noise", Waveform::Noise},
}};

Waveform ReadWaveform(const JsonReader& _Reader) {
    const std::string name = _Reader.Optional<std::string>("m_Wave", "sine");
    if (const NamedChoice<Waveform>* wave = FindChoice(c_Waveforms, name)) {
        return wave->value;
    }
    _Reader.Child("m_Wave").Fail(OneOf(c_Waveforms));
    return Waveform::Sine;
}

/// A small generator of its own, so a sound's noise never draws from the game's random numbers.
struct NoiseSource {
    // Must not be zero: shifts and XOR turn zero into zero again, and the noise would stay at one
    // value.
    std::uint32_t state;

    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the state onto -1..1: 2147483648 gives 0 and 3221225472 gives 0.5.
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

float WaveAt(Waveform _Wave, float _Phase, float _Duty) {
    switch (_Wave) {
    case Waveform::Sine:
        return std::sin(2.f * std::numbers::pi_v<float> * _Phase);
    case Waveform::Square:
        return _Phase < _Duty ? 1.f : -1.f;
    case Waveform::Triangle:
        // Starts at its peak: phase 0 gives 1, 0.25 gives 0, 0.5 gives -1 and 0.75 is back at 0.
        return 4.f * std::abs(_Phase - 0.5f) - 1.f;
    case Waveform::Saw:
        return 2.f * _Phase - 1.f;
    case Waveform::Noise:
        break;
    }
    return 0.f;
}

} // namespace

SynthVoice SynthVoice::Read(const JsonReader& _Reader) {
    SynthVoice voice;
    voice.m_Wave = ReadWaveform(_Reader);
    voice.m_Pitch = ReadAudioField(_Reader, "m_Pitch", voice.m_Pitch, c_MinPitch, c_MaxPitch);
    // The start pitch is the default here, so it must be read first: a voice that sets only
    // m_Pitch to 880 also ends at 880 and does not glide.
    voice.m_PitchEnd = ReadAudioField(_Reader, "m_PitchEnd", voice.m_Pitch, c_MinPitch, c_MaxPitch);
    voice.m_Delay = ReadAudioField(_Reader, "m_Delay", voice.m_Delay, 0.f, c_MaxSeconds);
    voice.m_Length = ReadRequiredAudioField(_Reader, "m_Length", c_MinLength, c_MaxSeconds);
    voice.m_Attack = ReadAudioField(_Reader, "m_Attack", voice.m_Attack, 0.f, c_MaxSeconds);
    voice.m_Decay = ReadAudioField(_Reader, "m_Decay", voice.m_Decay, 0.f, c_MaxSeconds);
    voice.m_Sustain = ReadAudioField(_Reader, "m_Sustain", voice.m_Sustain, 0.f, 1.f);
    voice.m_Release = ReadAudioField(_Reader, "m_Release", voice.m_Release, 0.f, c_MaxSeconds);
    voice.m_Volume = ReadAudioField(_Reader, "m_Volume", voice.m_Volume, 0.f, 1.f);
    voice.m_Duty = ReadAudioField(_Reader, "m_Duty", voice.m_Duty, 0.05f, 0.95f);
    voice.m_LowPass = ReadAudioField(_Reader, "m_LowPass", voice.m_LowPass, 0.f, c_MaxPitch);
    // The range check above lets through values between 0 and 20, such as 5; these are reported
    // and replaced by 0.
    if (voice.m_LowPass > 0.f && voice.m_LowPass < c_MinPitch) {
        _Reader.Child("m_LowPass").Fail("0 (no filter) or a frequency from 20 to 20000");
        voice.m_LowPass = 0.f;
    }
    return voice;
}

float SynthVoice::EnvelopeAt(float _Seconds) const {
    if (_Seconds < 0.f || _Seconds >= m_Length) {
        return 0.f;
    }
    float level = m_Sustain;
    // A stage of zero seconds is never entered, so none of the divisions here can divide by zero.
    if (_Seconds < m_Attack) {
        level = _Seconds / m_Attack;
    } else if (_Seconds < m_Attack + m_Decay) {
        level = 1.f - (1.f - m_Sustain) * (_Seconds - m_Attack) / m_Decay;
    }
    // The release scales whatever level the other stages gave, even if it overlaps them. With the
    // default fields, 0.075 s is at sustain 0.6 with 0.025 s left of a 0.05 s release, which gives
    // 0.3.
    const float untilEnd = m_Length - _Seconds;
    if (untilEnd < m_Release) {
        level *= untilEnd / m_Release;
    }
    return level;
}

void SynthVoice::MixInto(std::vector<float>& _Out, int _Rate, std::int64_t _StartSample, float _Gain,
                         bool _Wrap, std::uint32_t _Seed) const {
    const std::int64_t size = static_cast<std::int64_t>(_Out.size());
    if (size == 0 || _Rate <= 0) {
        return;
    }
    const auto count = static_cast<std::int64_t>(std::ceil(m_Length * static_cast<float>(_Rate)));
    const float rate = static_cast<float>(_Rate);
    // The glide multiplies the pitch by the same factor every sample.
    const float glide =
        std::pow(m_PitchEnd / m_Pitch, 1.f / static_cast<float>(std::max<std::int64_t>(count, 1)));
    // A one-pole low-pass: each sample moves a share of the way towards the input.
    const float smoothing =
        m_LowPass > 0.f ? 1.f - std::exp(-2.f * std::numbers::pi_v<float> * m_LowPass / rate) : 1.f;
    NoiseSource noise{_Seed == 0 ? 0x9E3779B9u : _Seed};
    float held = noise.Next();
    float pitch = m_Pitch;
    float phase = 0.f;
    float filtered = 0.f;
    for (std::int64_t index = 0; index < count; ++index) {
        std::int64_t at = _StartSample + index;
        // A start of 47000 in a buffer of 48000 puts index 1500 at 500 when wrapping. Without
        // wrapping, positions only grow, so the first one past the end finishes the voice.
        if (at >= size) {
            if (!_Wrap) {
                return;
            }
            at %= size;
        }
        const float raw = m_Wave == Waveform::Noise ? held : WaveAt(m_Wave, phase, m_Duty);
        // Without a filter the share is 1 and this is the raw value; a 1000 Hz corner at 48000
        // samples a second gives a share of about 0.12.
        filtered += smoothing * (raw - filtered);
        const float level = EnvelopeAt(static_cast<float>(index) / rate) * m_Volume * _Gain;
        _Out[static_cast<std::size_t>(at)] += filtered * level;
        phase += pitch / rate;
        // A high pitch at a low rate can pass several waves in one sample, so all whole waves are
        // taken off, not just one.
        if (phase >= 1.f) {
            phase -= std::floor(phase);
            held = noise.Next(); // noise holds each value for one wave of its pitch
        }
        // Equal factors give equal musical steps: a glide from 440 to 880 is at about 622 halfway
        // through.
        pitch *= glide;
    }
}

} // namespace engine
