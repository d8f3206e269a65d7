#pragma once

#include "engine/audio/SynthVoice.h"

#include <string>
#include <vector>

namespace engine {

class JsonReader;

/// A short sound effect as content describes it: a few voices layered or played one after the other,
/// an overall level, and the least time between two plays of it, so a crowd of equal events does not
/// roar. The samples are made from it at start-up; no sound file is needed.
struct SoundDescription {
    std::string m_Name;
    std::vector<SynthVoice> m_Voices;
    /// Share of full level, 0..1, over every voice.
    float m_Volume = 1.f;
    /// Least seconds between two plays of this sound; requests in between are dropped.
    float m_MinInterval = 0.f;

    /// Reads a description from one file; its name is the file's stem.
    static SoundDescription Read(const JsonReader& _Reader);

    /// Seconds from the start to the end of the last voice.
    float Length() const;
    /// The sound as mono samples in -1..1 at _Rate samples a second.
    std::vector<float> Synthesize(int _Rate) const;
};

} // namespace engine
