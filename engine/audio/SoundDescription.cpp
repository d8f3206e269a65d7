/*
 * Reads a sound effect from content and renders its voices into one buffer. Length decides the
 * buffer's size, each voice is mixed in at its own delay, and the sum is clamped last.
 */
#include "engine/audio/SoundDescription.h"

#include "engine/audio/AudioFields.h"
#include "engine/audio/Samples.h"
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// More voices than this in one effect is a mistake, not a sound.
constexpr std::size_t c_MaxVoices = 16;
constexpr float c_MaxInterval = 10.f;

} // namespace

SoundDescription SoundDescription::Read(const JsonReader& _Reader) {
    SoundDescription sound;
    sound.m_Name = _Reader.AssetName();
    const JsonReader voices = _Reader.Child("m_Voices");
    // A list that is empty or too long is recorded and leaves the sound without voices, but the
    // other fields are still read.
    if (CheckAudioList(voices, c_MaxVoices, "voices")) {
        _Reader.ForEach("m_Voices", [&](const JsonReader& _Voice) {
            sound.m_Voices.push_back(SynthVoice::Read(_Voice));
        });
    }
    sound.m_Volume = ReadAudioField(_Reader, "m_Volume", sound.m_Volume, 0.f, 1.f);
    sound.m_MinInterval = ReadAudioField(_Reader, "m_MinInterval", sound.m_MinInterval, 0.f, c_MaxInterval);
    return sound;
}

float SoundDescription::Length() const {
    float length = 0.f;
    for (const SynthVoice& voice : m_Voices) {
        // The voice that ends last counts, not the last in the list: delay 0.1 with length 0.5
        // outlasts delay 0.3 with length 0.2.
        length = std::max(length, voice.m_Delay + voice.m_Length);
    }
    return length;
}

std::vector<float> SoundDescription::Synthesize(int _Rate) const {
    // The extra sample keeps the buffer from being empty: a sound without voices gives one silent
    // sample.
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(Length() * static_cast<float>(_Rate))) + 1,
                               0.f);
    std::uint32_t seed = 1;
    for (const SynthVoice& voice : m_Voices) {
        const auto start = static_cast<std::int64_t>(std::lround(voice.m_Delay * static_cast<float>(_Rate)));
        // Unlike in a music loop, the false argument leaves tails unwrapped, as an effect does not
        // repeat.
        voice.MixInto(samples, _Rate, start, m_Volume, false, seed++ * 2654435761u);
    }
    ClampSamples(samples);
    return samples;
}

} // namespace engine
