// Sound effects and the music loop made from their descriptions: the checks on every field, the length,
// level and pitch of what is made, the speed-up, and a loop that wraps its tails round to its start.
#include "engine/audio/MusicLoop.h"
#include "engine/audio/Samples.h"
#include "engine/audio/SoundDescription.h"
#include "engine/resources/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// At this rate the times used below fall on whole samples: a tenth of a second is 800 and a
// quarter is 2000.
constexpr int c_Rate = 8000;

// Reads any description type that has a static Read. Bad fields are gathered in _Errors and a
// value still comes back, so callers check the errors before they use it. Text that is not JSON at
// all throws from the parser instead. The file name is fixed because the error tests compare it.
template <class T>
T ReadFrom(const std::string& _Json, engine::ContentErrors& _Errors) {
    const nlohmann::json json = nlohmann::json::parse(_Json);
    return T::Read(engine::JsonReader(json, "content/Sounds/test.json", _Errors, "test"));
}

// The range leaves out _To and is cut to the samples there are, so a caller may pass an end past
// the buffer. An empty range gives 0, the same as silence.
float PeakOf(const std::vector<float>& _Samples, std::size_t _From, std::size_t _To) {
    float peak = 0.f;
    for (std::size_t index = _From; index < std::min(_To, _Samples.size()); ++index) {
        peak = std::max(peak, std::abs(_Samples[index]));
    }
    return peak;
}

// A wave rises through zero once a period, so the count is close to its pitch times the seconds
// covered. Each sample is compared with the one before it, hence the start at _From + 1. A sample
// of exactly 0 counts as risen, so it is not counted twice, and flat silence counts nothing.
int RisingCrossings(const std::vector<float>& _Samples, std::size_t _From, std::size_t _To) {
    int crossings = 0;
    for (std::size_t index = _From + 1; index < std::min(_To, _Samples.size()); ++index) {
        crossings += _Samples[index - 1] < 0.f && _Samples[index] >= 0.f ? 1 : 0;
    }
    return crossings;
}

// One faulty description, with the path of the field to blame inside the JSON and the exact
// wording of what was expected there.
struct BadSound {
    const char* json;
    const char* pointer;
    const char* expected;
};

class BrokenSoundDescription : public ::testing::TestWithParam<BadSound> {};

TEST_P(BrokenSoundDescription, IsReportedWithItsFieldAndRange) {
    engine::ContentErrors errors;
    ReadFrom<engine::SoundDescription>(GetParam().json, errors);
    // Exactly one error is wanted: a bad value must not set off further complaints about the same
    // sound. It also makes sure there is a first error to look at.
    ASSERT_EQ(errors.Count(), 1u) << errors.Describe();
    const engine::ContentError& error = errors.All().front();
    EXPECT_EQ(error.file, "content/Sounds/test.json");
    EXPECT_EQ(error.pointer, GetParam().pointer);
    EXPECT_EQ(error.expected, GetParam().expected);
}

// Each description has a single fault, and the numeric ones mostly lie just past a limit, such as
// 0.004 against a least length of 0.005. The voice with only a pitch shows that a length must be
// given. A low-pass of 10 fails because it is neither 0, which turns the filter off, nor at least
// 20.
INSTANTIATE_TEST_SUITE_P(
    EveryCheck, BrokenSoundDescription,
    ::testing::Values(BadSound{R"({"m_Voices": []})", "/m_Voices", "a list of 1 to 16 voices"},
                      BadSound{R"({})", "/m_Voices", "a list of 1 to 16 voices"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Wave": "buzz"}]})", "/m_Voices/0/m_Wave",
                               "one of sine, square, triangle, saw, noise"},
                      BadSound{R"({"m_Voices": [{"m_Pitch": 440}]})", "/m_Voices/0/m_Length", "a number"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.004}]})", "/m_Voices/0/m_Length",
                               "a number from 0.005 to 30"},
                      BadSound{R"({"m_Voices": [{"m_Length": 30.5}]})", "/m_Voices/0/m_Length",
                               "a number from 0.005 to 30"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Pitch": 19.9}]})", "/m_Voices/0/m_Pitch",
                               "a number from 20 to 20000"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_PitchEnd": 20001}]})",
                               "/m_Voices/0/m_PitchEnd", "a number from 20 to 20000"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Volume": 1.01}]})",
                               "/m_Voices/0/m_Volume", "a number from 0 to 1"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Sustain": -0.1}]})",
                               "/m_Voices/0/m_Sustain", "a number from 0 to 1"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Duty": 0.99}]})", "/m_Voices/0/m_Duty",
                               "a number from 0.05 to 0.95"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_LowPass": 10}]})",
                               "/m_Voices/0/m_LowPass", "0 (no filter) or a frequency from 20 to 20000"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1, "m_Delay": "soon"}]})",
                               "/m_Voices/0/m_Delay", "a number"},
                      BadSound{R"({"m_Voices": [{"m_Length": 0.1}], "m_MinInterval": 11})", "/m_MinInterval",
                               "a number from 0 to 10"}));

TEST(SoundDescription, SixteenVoicesAreTheMost) {
    std::string voices;
    for (int index = 0; index < 17; ++index) {
        voices += std::string(index > 0 ? "," : "") + R"({"m_Length": 0.01})";
    }
    engine::ContentErrors sixteen;
    // The list holds 17 voices joined by commas. Cutting it after its first comma drops one voice
    // and leaves the 16 that are allowed.
    const auto kept = ReadFrom<engine::SoundDescription>(
        R"({"m_Voices": [)" + voices.substr(voices.find(',') + 1) + "]}", sixteen);
    EXPECT_TRUE(sixteen.Empty()) << sixteen.Describe();
    EXPECT_EQ(kept.m_Voices.size(), 16u);
    engine::ContentErrors seventeen;
    ReadFrom<engine::SoundDescription>(R"({"m_Voices": [)" + voices + "]}", seventeen);
    EXPECT_EQ(seventeen.Count(), 1u);
}

TEST(SoundDescription, MakesItsVoicesAtTheirDelaysWithinFullLevel) {
    engine::ContentErrors errors;
    const auto sound = ReadFrom<engine::SoundDescription>(
        R"({"m_Volume": 1, "m_Voices": [
              {"m_Wave": "square", "m_Pitch": 200, "m_Length": 0.1, "m_Volume": 1, "m_Sustain": 1},
              {"m_Wave": "square", "m_Pitch": 200, "m_Length": 0.1, "m_Volume": 1, "m_Sustain": 1},
              {"m_Wave": "sine", "m_Pitch": 400, "m_Delay": 0.2, "m_Length": 0.1}]})",
        errors);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    // The length is the latest end of any voice, here 0.2 of delay plus 0.1 of sound, and not the
    // sum of the three lengths.
    EXPECT_FLOAT_EQ(sound.Length(), 0.3f);
    const std::vector<float> samples = sound.Synthesize(c_Rate);
    // 0.3 seconds at 8000 a second is 2400 samples, and the buffer has one more, 2401.
    EXPECT_EQ(samples.size(), static_cast<std::size_t>(0.3 * c_Rate) + 1);
    // Two full squares layered are clamped, never beyond full level.
    EXPECT_FLOAT_EQ(PeakOf(samples, 0, samples.size()), 1.f);
    // Silence between the first voices' end and the third's start.
    EXPECT_EQ(
        PeakOf(samples, static_cast<std::size_t>(0.1 * c_Rate) + 1, static_cast<std::size_t>(0.2 * c_Rate)),
        0.f);
    EXPECT_GT(PeakOf(samples, static_cast<std::size_t>(0.2 * c_Rate), samples.size()), 0.1f);
    // The sine sounds at its pitch: 400 rises a second, 40 over a tenth.
    EXPECT_NEAR(RisingCrossings(samples, static_cast<std::size_t>(0.2 * c_Rate), samples.size()), 40, 2);
}

// The fade in takes 0.1 seconds, so 0.05 is halfway up. The fade out takes the last 0.2 of the
// one-second voice, from 0.8 on, so 0.9 is halfway down. With no decay and a full sustain the
// level stays at 1 in between.
TEST(SoundDescription, AGlideRaisesThePitchAndTheEnvelopeFadesInAndOut) {
    engine::SynthVoice voice;
    voice.m_Pitch = 100.f;
    voice.m_PitchEnd = 800.f;
    voice.m_Length = 1.f;
    voice.m_Attack = 0.1f;
    voice.m_Decay = 0.f;
    voice.m_Sustain = 1.f;
    voice.m_Release = 0.2f;
    EXPECT_FLOAT_EQ(voice.EnvelopeAt(0.f), 0.f);
    EXPECT_FLOAT_EQ(voice.EnvelopeAt(0.05f), 0.5f);
    EXPECT_FLOAT_EQ(voice.EnvelopeAt(0.5f), 1.f);
    EXPECT_NEAR(voice.EnvelopeAt(0.9f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(voice.EnvelopeAt(1.f), 0.f);
    std::vector<float> samples(c_Rate, 0.f);
    voice.MixInto(samples, c_Rate, 0, 1.f, false, 1);
    // The first and the last fifth of the second are compared, 1600 samples each. A steady pitch
    // would give equal counts. The two ends of the glide are eight times apart, but each fifth
    // averages over part of it, so the test asks for more than four times.
    const int early = RisingCrossings(samples, 0, c_Rate / 5);
    const int late = RisingCrossings(samples, c_Rate * 4 / 5, c_Rate);
    EXPECT_GT(late, early * 4);
}

TEST(SoundDescription, NoiseIsTheSameOnEveryRunAndFiltersQuieter) {
    engine::ContentErrors errors;
    const std::string open = R"({"m_Voices": [{"m_Wave": "noise", "m_Pitch": 20000, "m_Length": 0.2}]})";
    const std::string filtered =
        R"({"m_Voices": [{"m_Wave": "noise", "m_Pitch": 20000, "m_Length": 0.2, "m_LowPass": 100}]})";
    const auto noise = ReadFrom<engine::SoundDescription>(open, errors);
    const auto dull = ReadFrom<engine::SoundDescription>(filtered, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    // The two results must match sample for sample, so the noise has to start from the same state
    // on each call. A random source that ran on between calls would fail here.
    EXPECT_EQ(noise.Synthesize(c_Rate), noise.Synthesize(c_Rate));
    // Both sounds last 0.2 seconds, about 1600 samples, so the end of 8000 is cut to the buffer
    // and the whole sound is measured. The low-pass at 100 must take away more than half of the
    // peak.
    EXPECT_LT(PeakOf(dull.Synthesize(c_Rate), 0, c_Rate), PeakOf(noise.Synthesize(c_Rate), 0, c_Rate) * 0.5f);
}

TEST(Samples, SpeedUpShortensByTheSpeedAndInterpolates) {
    // Each value equals its own index, so the results show directly which positions were read. At
    // speed 1.5 these are 0, 1.5, 3, 4.5 and 6, with the halves blended from two neighbours. The
    // next position, 7.5, lies past the end.
    const std::vector<float> ramp{0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f};
    EXPECT_EQ(engine::SpeedUp(ramp, 1.f), ramp);
    // Speeds below 1 leave the samples as they are and do not stretch them.
    EXPECT_EQ(engine::SpeedUp(ramp, 0.5f), ramp);
    EXPECT_EQ(engine::SpeedUp(ramp, 2.f), (std::vector<float>{0.f, 2.f, 4.f, 6.f}));
    EXPECT_EQ(engine::SpeedUp(ramp, 1.5f), (std::vector<float>{0.f, 1.5f, 3.f, 4.5f, 6.f}));
    EXPECT_EQ(engine::SpeedUp({}, 2.f), std::vector<float>{});
}

// Two steps to a beat at 120 beats a minute make a step a quarter of a second. The first pattern
// is 4 steps long and so plays twice in the 8 steps, while the second places one note on the last
// step. The broken cases below search this text for exact pieces, so a change in spacing or field
// order here must be made there too.
constexpr const char* c_Loop = R"({
    "m_Tempo": 120, "m_StepsPerBeat": 2, "m_Steps": 8, "m_Volume": 1,
    "m_Patterns": [
        {"m_Instrument": {"m_Wave": "square", "m_Pitch": 200, "m_Length": 0.1, "m_Volume": 1, "m_Sustain": 1},
         "m_Length": 4, "m_Notes": [{"m_Step": 0}]},
        {"m_Instrument": {"m_Wave": "sine", "m_Pitch": 300, "m_Length": 0.1, "m_Volume": 1},
         "m_Notes": [{"m_Step": 7, "m_Note": 12, "m_Length": 1.5}]}]})";

TEST(MusicLoop, RepeatsItsPatternsAndCarriesTailsRoundToTheStart) {
    engine::ContentErrors errors;
    const auto loop = ReadFrom<engine::MusicLoop>(c_Loop, errors);
    ASSERT_TRUE(errors.Empty()) << errors.Describe();
    // 8 steps of a quarter second.
    EXPECT_FLOAT_EQ(loop.LengthSeconds(), 2.f);
    const std::vector<float> samples = loop.Compose(c_Rate);
    // The length is exact, 16000 samples with none added for tails. Anything longer or shorter
    // would shift the beat each time the loop comes round.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(2 * c_Rate));
    const std::size_t step = c_Rate / 4;
    // The square every 4 steps, silence after it until the next.
    EXPECT_FLOAT_EQ(PeakOf(samples, 0, step / 4), 1.f);
    // The silence is measured from the second step on, since the first step also holds the tail of
    // the last note.
    EXPECT_EQ(PeakOf(samples, step, 4 * step), 0.f);
    EXPECT_FLOAT_EQ(PeakOf(samples, 4 * step, 4 * step + step / 4), 1.f);
    // The last note lasts a step and a half: its last half step sounds at the start of the loop, on past
    // the square's tenth of a second; it is an octave above the instrument (600 rises a second).
    EXPECT_GT(PeakOf(samples, step * 2 / 5 + 1, step / 2), 0.f);
    EXPECT_EQ(PeakOf(samples, step / 2 + 1, step), 0.f);
    // A quarter of a second at 600 rises a second gives 150. The note's own length has to replace
    // the instrument's tenth of a second for this, as that would give only about 60.
    EXPECT_NEAR(RisingCrossings(samples, 7 * step, 8 * step), 150, 3);
}

// One edit to the working loop above: the piece of text to replace, what to put there, and the
// field that must then be blamed.
struct BadLoop {
    const char* from;
    const char* to;
    const char* pointer;
};

class BrokenMusicLoop : public ::testing::TestWithParam<BadLoop> {};

TEST_P(BrokenMusicLoop, IsReportedWithItsField) {
    std::string json = c_Loop;
    const std::size_t at = json.find(GetParam().from);
    // A piece that is no longer in the loop text stops the test here. Otherwise the replacement
    // would be tried at a position that does not exist.
    ASSERT_NE(at, std::string::npos);
    json.replace(at, std::string(GetParam().from).size(), GetParam().to);
    engine::ContentErrors errors;
    ReadFrom<engine::MusicLoop>(json, errors);
    ASSERT_FALSE(errors.Empty());
    // Only the first error is compared, so a fault may lead to others after it as long as the
    // field at its root is named first.
    EXPECT_EQ(errors.All().front().pointer, GetParam().pointer) << errors.Describe();
}

// Patterns count their steps from 0, so in a pattern of 4 the last step is 3 and a note on step 4
// is refused. A pattern of 9 steps does not fit a loop of 8. A note of 49 would still sound at
// about 5084 hertz, so it is refused for the note's own limit and not for its pitch. A note of -48
// gives 300 / 16 = 18.75 hertz, under the lowest pitch of 20.
INSTANTIATE_TEST_SUITE_P(
    EveryCheck, BrokenMusicLoop,
    ::testing::Values(BadLoop{R"("m_Tempo": 120)", R"("m_Tempo": 29)", "/m_Tempo"},
                      BadLoop{R"("m_Steps": 8)", R"("m_Steps": 1025)", "/m_Steps"},
                      // 481 steps of a quarter second pass two minutes.
                      BadLoop{R"("m_Steps": 8)", R"("m_Steps": 481)", "/m_Steps"},
                      BadLoop{R"("m_Length": 4, "m_Notes": [{"m_Step": 0}])",
                              R"("m_Length": 4, "m_Notes": [{"m_Step": 4}])",
                              "/m_Patterns/0/m_Notes/0/m_Step"},
                      BadLoop{R"("m_Length": 4,)", R"("m_Length": 9,)", "/m_Patterns/0/m_Length"},
                      BadLoop{R"("m_Note": 12)", R"("m_Note": 49)", "/m_Patterns/1/m_Notes/0/m_Note"},
                      // 300 hertz four octaves down is below hearing.
                      BadLoop{R"("m_Note": 12)", R"("m_Note": -48)", "/m_Patterns/1/m_Notes/0/m_Note"},
                      BadLoop{R"("m_Notes": [{"m_Step": 0}])", R"("m_Notes": [])", "/m_Patterns/0/m_Notes"},
                      BadLoop{R"("m_Pitch": 200, "m_Length": 0.1)", R"("m_Pitch": 200)",
                              "/m_Patterns/0/m_Instrument/m_Length"}));

} // namespace
