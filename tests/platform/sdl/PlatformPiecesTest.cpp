// The window's small parts that need no display: PNG files, rumble presets, fonts, the flags and the
// benchmark's frame times.
#include "WindowProcess.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameStatistics.h"
#include "platform/sdl/GamepadRumble.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/WindowOptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(PngFile, WritesAndReadsBackEveryPixel) {
    testing::TempFolder folder;
    RgbaImage image{3, 2, {}};
    // The 24 bytes run from 0 to 230 and are all different, so swapped channels, columns or rows
    // cannot go unnoticed.
    for (int index = 0; index < 3 * 2 * 4; ++index) {
        image.pixels.push_back(static_cast<std::uint8_t>(index * 10));
    }
    const auto file = folder.Root() / "tiny.png";
    // WritePng returns the problem, if there is one, so an empty result means success.
    ASSERT_FALSE(WritePng(file, image));
    const std::optional<RgbaImage> back = ReadPng(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, image.pixels);
    // The last byte of the data: pixel (1 * 3 + 2) = 5, byte 5 * 4 + 3 = 23, value 230. This pins
    // rows of pixels as the storage order and x as the first argument of At.
    EXPECT_EQ(back->At(2, 1)[3], 230);
}

TEST(PngFile, ProblemsNameTheFile) {
    testing::TempFolder folder;
    const auto broken = folder.Root() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(broken) << "not a picture";
    std::string problem;
    EXPECT_FALSE(ReadPng(broken, &problem));
    EXPECT_NE(problem.find("broken.png"), std::string::npos);
    const auto unwritable = folder.Root() / "missing-folder" / "shot.png";
    const auto written = WritePng(unwritable, RgbaImage{1, 1, {1, 2, 3, 4}});
    ASSERT_TRUE(written);
    EXPECT_NE(written->find("shot.png"), std::string::npos);
    // A 2 by 2 image needs 16 bytes and gets 4, so the write must report a problem instead of
    // reading past the pixels.
    EXPECT_TRUE(WritePng(folder.Root() / "wrong.png", RgbaImage{2, 2, {1, 2, 3, 4}}));
}

TEST(GamepadRumble, StrongerPresetsRumbleHarderAndLonger) {
    const RumblePulse light = RumbleFor(engine::HapticPreset::Light);
    const RumblePulse medium = RumbleFor(engine::HapticPreset::Medium);
    const RumblePulse heavy = RumbleFor(engine::HapticPreset::Heavy);
    EXPECT_LT(light.lowFrequency, medium.lowFrequency);
    EXPECT_LT(medium.lowFrequency, heavy.lowFrequency);
    EXPECT_LT(light.milliseconds, medium.milliseconds);
    EXPECT_LT(medium.milliseconds, heavy.milliseconds);
    // The order alone would allow a light pulse of no length, which nobody could feel.
    EXPECT_GT(light.milliseconds, 0u);
}

// Depends on the machine: it fails where no font is installed.
TEST(FontLocator, FindsAFontFile) {
    const std::filesystem::path font = FindSystemFont();
    ASSERT_FALSE(font.empty()) << "neither fontconfig nor the DejaVu fallback found a font";
    EXPECT_TRUE(std::filesystem::is_regular_file(font)) << font;
}

// Puts a program name in front, as in main's arguments. The list is taken by value, so the
// caller's stays as it was. Unlike main's argv it has no null pointer at its end, so the parser
// has to go by the count.
ParsedWindowOptions Parse(std::vector<const char*> _Arguments) {
    _Arguments.insert(_Arguments.begin(), "tidewake");
    return ParseWindowOptions(static_cast<int>(_Arguments.size()), _Arguments.data());
}

TEST(WindowOptions, ReadsTheWindowFlagsBesideTheSharedOnes) {
    const ParsedWindowOptions parsed =
        Parse({"--width", "720", "--height", "1280", "--fullscreen", "--scene", "Showcase", "--seed", "9"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_EQ(parsed.options->width, 720);
    EXPECT_EQ(parsed.options->height, 1280);
    EXPECT_TRUE(parsed.options->fullscreen);
    EXPECT_EQ(parsed.options->run.scene, "Showcase");
    EXPECT_EQ(parsed.options->run.seed, 9u);
    // framesGiven tells a frame count that was asked for from the default one, so it stays false
    // until --frames appears.
    EXPECT_FALSE(parsed.options->framesGiven);
    const ParsedWindowOptions defaults = Parse({});
    ASSERT_TRUE(defaults.options);
    EXPECT_EQ(defaults.options->width, 540);
    EXPECT_EQ(defaults.options->height, 960);
    EXPECT_TRUE(Parse({"--frames", "5"}).options->framesGiven);
}

TEST(WindowOptions, ScriptedTapsAreReadWithTheirFrameAndShares) {
    // A tap is written as frame:x,y with x and y as shares of the window. The flag may be
    // repeated, and the taps keep the order they were given in.
    const ParsedWindowOptions parsed = Parse({"--tap", "690:0.903,0.109", "--tap", "0:0,1"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    ASSERT_EQ(parsed.options->taps.size(), 2u);
    EXPECT_EQ(parsed.options->taps[0].frame, 690);
    EXPECT_FLOAT_EQ(parsed.options->taps[0].share.x, 0.903f);
    EXPECT_FLOAT_EQ(parsed.options->taps[0].share.y, 0.109f);
    EXPECT_EQ(parsed.options->taps[1].share, glm::vec2(0.f, 1.f)) << "both edges are inside the window";
}

TEST(WindowOptions, SeedsFromTheClockUnlessASeedIsGivenWhileTheHeadlessRunnerKeepsZero) {
    EXPECT_EQ(Parse({"--seed", "0"}).options->run.seed, 0u) << "a given seed of 0 is kept";
    // Launches a moment apart play different games.
    std::vector<std::uint32_t> seeds;
    for (int launch = 0; launch < 3; ++launch) {
        seeds.push_back(Parse({}).options->run.seed);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Fails only if all three seeds are equal, so two launches that happen to share one are
    // tolerated. The pause in the loop gives the clock time to move on.
    EXPECT_TRUE(seeds[0] != seeds[1] || seeds[1] != seeds[2]);
    const char* const headless[] = {"tidewake-sim"};
    EXPECT_EQ(ParseRunOptions(1, headless).options->seed, 0u);
}

TEST(WindowOptions, BadFlagsAreRefusedWithTheirName) {
    // The first flag of each row is the one the message has to name. In the screenshot rows that
    // is the screenshot, although the flag beside it causes the conflict. The last rows cover a
    // share above 1, a negative frame, a missing share and trailing text.
    const std::vector<std::vector<const char*>> bad{
        {"--width", "0"},
        {"--height", "tall"},
        {"--screenshot", "a.png", "--frames", "0"},
        {"--screenshot", "a.png", "--benchmark-frames", "10"},
        {"--benchmark-frames", "-3"},
        {"--colour", "blue"},
        {"--tap", "10:1.5,0.5"},
        {"--tap", "-1:0.5,0.5"},
        {"--tap", "10:0.5"},
        {"--tap", "10:0.5,0.5x"},
    };
    for (const auto& arguments : bad) {
        const ParsedWindowOptions parsed = Parse(arguments);
        EXPECT_FALSE(parsed.options) << arguments[0];
        EXPECT_EQ(parsed.exitCode, 2) << arguments[0];
        // The name is searched for without its two dashes, so the message may write it either way.
        EXPECT_NE(parsed.message.find(std::string(arguments[0]).substr(2)), std::string::npos)
            << parsed.message;
    }
}

// The nearest-rank percentile: the 99th of 1..100 is 99 and of 1..200 is 198; one frame is every
// percentile; none gives 0; shares beyond 0..1 are clamped to the ends.
TEST(FrameStatistics, PercentilesAreNearestRanks) {
    struct Case {
        int frames;
        double share;
        double expected;
    };
    // The times are 1 to n, so the value at a rank is the rank itself: 0.5 of 10 frames is rank 5.
    // A share of -1 is clamped to 0 and still gives the first rank, 1.
    for (const Case& item :
         {Case{100, 0.99, 99.0}, Case{200, 0.99, 198.0}, Case{1, 0.99, 1.0}, Case{0, 0.99, 0.0},
          Case{10, 1.5, 10.0}, Case{10, -1.0, 1.0}, Case{10, 0.5, 5.0}}) {
        FrameStatistics times;
        // Added from the longest down, so the percentile cannot be read off the order of arrival.
        for (int frame = item.frames; frame >= 1; --frame) {
            times.Add(static_cast<double>(frame));
        }
        EXPECT_EQ(times.Percentile(item.share), item.expected) << item.frames << " frames at " << item.share;
        // Count and mean are read after the percentile, so working it out must not lose or change
        // any times. The mean of 1 to 100 is 50.5, and no frames give 0 rather than a division by
        // zero.
        EXPECT_EQ(times.Count(), static_cast<std::size_t>(item.frames));
        EXPECT_DOUBLE_EQ(times.Mean(), item.frames > 0 ? (item.frames + 1) / 2.0 : 0.0);
    }
}

} // namespace
} // namespace platform
