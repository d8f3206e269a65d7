#pragma once

#include "engine/audio/SynthVoice.h"

#include <string>
#include <vector>

namespace engine {

class JsonReader;

/// A loop of music composed from a few layered patterns, as content describes it. Time is counted in
/// steps (a share of a beat at the loop's tempo); each pattern plays one instrument, a voice whose
/// pitch each note shifts by semitones, and repeats over the loop every m_Length steps. The samples are
/// made at start-up, with the tails of the last notes carried round to the start so the loop is seamless.
struct MusicLoop {
    /// One note of a pattern.
    struct Note {
        int m_Step = 0;
        /// Semitones above (or below) the instrument's pitch.
        int m_Note = 0;
        /// Steps the note lasts.
        float m_Length = 1.f;

        static Note Read(const JsonReader& _Reader);
    };

    /// One instrument playing its notes, repeated over the loop.
    struct Pattern {
        SynthVoice m_Instrument;
        /// Steps after which the pattern repeats; 0 plays it once over the whole loop.
        int m_Length = 0;
        std::vector<Note> m_Notes;

        static Pattern Read(const JsonReader& _Reader);
    };

    std::string m_Name;
    /// Beats a minute.
    float m_Tempo = 100.f;
    int m_StepsPerBeat = 4;
    /// Steps in the whole loop.
    int m_Steps = 64;
    /// Share of full level, 0..1, over every pattern.
    float m_Volume = 0.5f;
    std::vector<Pattern> m_Patterns;

    static MusicLoop Read(const JsonReader& _Reader);

    float StepSeconds() const { return 60.f / (m_Tempo * static_cast<float>(m_StepsPerBeat)); }
    float LengthSeconds() const { return StepSeconds() * static_cast<float>(m_Steps); }
    /// The whole loop as mono samples in -1..1 at _Rate samples a second.
    std::vector<float> Compose(int _Rate) const;
};

} // namespace engine
