/*
 * Reads a music loop from content, recording values out of range against their fields, and renders
 * it into one buffer of samples. Reading goes from the loop to its patterns to their notes, and
 * carries on after most problems so that one pass can report several. Compose then walks patterns,
 * repeats and notes in the same nesting, and mixes a shifted copy of the instrument into the
 * shared buffer for each note.
 */
#include "engine/audio/MusicLoop.h"

#include "engine/audio/AudioFields.h"
#include "engine/audio/Samples.h"
#include "engine/resources/JsonReader.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int c_MaxSteps = 1024;
constexpr std::size_t c_MaxPatterns = 16;
constexpr std::size_t c_MaxNotes = 256;
constexpr int c_MaxSemitones = 48;
/// A loop longer than two minutes would hold too many samples to make at start-up.
constexpr float c_MaxLoopSeconds = 120.f;
constexpr float c_MinPitch = 20.f;
constexpr float c_MaxPitch = 20000.f;

// Twelve semitones double the frequency: 440 hertz becomes 880 at 12 and 220 at -12.
float Transposed(float _Pitch, int _Semitones) {
    return _Pitch * std::exp2(static_cast<float>(_Semitones) / 12.f);
}

bool InAudibleRange(float _Pitch) {
    return _Pitch >= c_MinPitch && _Pitch <= c_MaxPitch;
}

} // namespace

MusicLoop::Note MusicLoop::Note::Read(const JsonReader& _Reader) {
    Note note;
    note.m_Step = ReadRequiredAudioField(_Reader, "m_Step", 0, c_MaxSteps - 1);
    note.m_Note = ReadAudioField(_Reader, "m_Note", 0, -c_MaxSemitones, c_MaxSemitones);
    // A missing length reads as 0, not the struct's default of 1, and Compose takes 0 to mean the
    // instrument's own length.
    note.m_Length = ReadAudioField(_Reader, "m_Length", 0.f, 0.f, static_cast<float>(c_MaxSteps));
    return note;
}

MusicLoop::Pattern MusicLoop::Pattern::Read(const JsonReader& _Reader) {
    Pattern pattern;
    pattern.m_Instrument = SynthVoice::Read(_Reader.Child("m_Instrument"));
    pattern.m_Length = ReadAudioField(_Reader, "m_Length", 0, 0, c_MaxSteps);
    const JsonReader notes = _Reader.Child("m_Notes");
    if (!CheckAudioList(notes, c_MaxNotes, "notes")) {
        return pattern;
    }
    for (std::size_t index = 0; index < notes.Size(); ++index) {
        const JsonReader entry = notes.Element(index);
        const Note note = Note::Read(entry);
        // Both ends of the pitch slide are checked, since either can leave the range alone: 2000
        // hertz raised by 48 semitones is 32000 and is recorded as a problem.
        if (!InAudibleRange(Transposed(pattern.m_Instrument.m_Pitch, note.m_Note)) ||
            !InAudibleRange(Transposed(pattern.m_Instrument.m_PitchEnd, note.m_Note))) {
            entry.Child("m_Note").Fail("a shift that keeps the instrument's pitch from 20 to 20000 hertz");
        }
        // Without a pattern length there is no repeat to fit into, so the step is not checked
        // here; Compose skips it if it lies past the loop's end.
        if (pattern.m_Length > 0 && note.m_Step >= pattern.m_Length) {
            entry.Child("m_Step").Fail("a step inside the pattern's m_Length");
        }
        pattern.m_Notes.push_back(note);
    }
    return pattern;
}

MusicLoop MusicLoop::Read(const JsonReader& _Reader) {
    MusicLoop loop;
    loop.m_Name = _Reader.AssetName();
    loop.m_Tempo = ReadRequiredAudioField(_Reader, "m_Tempo", 30.f, 300.f);
    loop.m_StepsPerBeat = ReadAudioField(_Reader, "m_StepsPerBeat", loop.m_StepsPerBeat, 1, 16);
    loop.m_Steps = ReadRequiredAudioField(_Reader, "m_Steps", 1, c_MaxSteps);
    loop.m_Volume = ReadAudioField(_Reader, "m_Volume", loop.m_Volume, 0.f, 1.f);
    // The first two tests keep the length from being worked out with a zero tempo or no steps. At
    // tempo 100 and 4 steps a beat a step lasts 0.15 seconds, so 800 steps reach the limit of 120.
    if (loop.m_Tempo > 0.f && loop.m_Steps > 0 && loop.LengthSeconds() > c_MaxLoopSeconds) {
        _Reader.Child("m_Steps").Fail("a loop of at most 120 seconds at its tempo");
    }
    const JsonReader patterns = _Reader.Child("m_Patterns");
    if (!CheckAudioList(patterns, c_MaxPatterns, "patterns")) {
        return loop;
    }
    for (std::size_t index = 0; index < patterns.Size(); ++index) {
        const JsonReader entry = patterns.Element(index);
        Pattern pattern = Pattern::Read(entry);
        if (pattern.m_Length > loop.m_Steps) {
            entry.Child("m_Length").Fail("at most the loop's m_Steps");
        }
        loop.m_Patterns.push_back(std::move(pattern));
    }
    return loop;
}

std::vector<float> MusicLoop::Compose(int _Rate) const {
    const float rate = static_cast<float>(_Rate);
    std::vector<float> samples(static_cast<std::size_t>(std::lround(LengthSeconds() * rate)), 0.f);
    const float step = StepSeconds();
    std::uint32_t seed = 1;
    for (const Pattern& pattern : m_Patterns) {
        const int period = pattern.m_Length > 0 ? pattern.m_Length : m_Steps;
        // The last repeat may be cut short: with 64 steps and a period of 24 the starts are 0, 24
        // and 48, and a note at step 20 of the third would fall on 68, so it is skipped.
        for (int start = 0; start < m_Steps; start += period) {
            for (const Note& note : pattern.m_Notes) {
                const int at = start + note.m_Step;
                if (at >= m_Steps) {
                    continue;
                }
                // The voice is a copy because the instrument is shared by every note, and shifts
                // must not add up.
                SynthVoice voice = pattern.m_Instrument;
                voice.m_Pitch = Transposed(voice.m_Pitch, note.m_Note);
                voice.m_PitchEnd = Transposed(voice.m_PitchEnd, note.m_Note);
                if (note.m_Length > 0.f) {
                    voice.m_Length = note.m_Length * step;
                }
                const float begins = static_cast<float>(at) * step + voice.m_Delay;
                // The true argument asks for tails past the end to be carried round to the start.
                // Each note gets its own seed: the multiplier is odd, so different counts stay
                // different after 32-bit wrap-around, and the count restarts at 1 on each call, so
                // the seeds repeat.
                voice.MixInto(samples, _Rate, std::lround(begins * rate), m_Volume, true,
                              seed++ * 2654435761u);
            }
        }
    }
    // Clamping waits until everything is mixed, so peaks of opposite sign can still cancel out.
    ClampSamples(samples);
    return samples;
}

} // namespace engine
