#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class JsonReader;

/// The shape of one wave a voice repeats.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// One synthesised tone of a sound: a waveform (or noise) whose pitch glides from a start to an end over
/// the voice's length, shaped by an attack-decay-sustain-release envelope and softened by a low-pass
/// filter. Sounds and the music's instruments are made of voices; everything is read from content, so an
/// author changes a sound by editing numbers.
struct SynthVoice {
    Waveform m_Wave = Waveform::Sine;
    /// Pitch at the start and at the end, in hertz; the glide between them is exponential, as the ear
    /// hears pitch.
    float m_Pitch = 440.f;
    float m_PitchEnd = 440.f;
    /// Seconds from the start of the sound to the start of this voice.
    float m_Delay = 0.f;
    /// Seconds the voice lasts, release included.
    float m_Length = 0.1f;
    /// Seconds to rise to full level, then to fall to the sustain level (a share of full); the release
    /// fades the last seconds to silence.
    float m_Attack = 0.005f;
    float m_Decay = 0.05f;
    float m_Sustain = 0.6f;
    float m_Release = 0.05f;
    /// Share of full level, 0..1.
    float m_Volume = 0.5f;
    /// Share of each wave spent high, for the square wave.
    float m_Duty = 0.5f;
    /// Corner frequency of the low-pass filter in hertz; 0 leaves the voice unfiltered.
    float m_LowPass = 0.f;

    /// Reads the fields of a voice; every number is checked against its range.
    static SynthVoice Read(const JsonReader& _Reader);

    /// The level of the envelope at _Seconds into the voice, 0..1.
    float EnvelopeAt(float _Seconds) const;

    /// Adds the voice, scaled by _Gain, into _Out at _Rate samples a second, starting _StartSample
    /// samples in; samples past the end are wrapped to the start when _Wrap is set (for loops) and
    /// dropped otherwise. _Seed makes the noise of one voice the same on every run.
    void MixInto(std::vector<float>& _Out, int _Rate, std::int64_t _StartSample, float _Gain, bool _Wrap,
                 std::uint32_t _Seed) const;
};

} // namespace engine
