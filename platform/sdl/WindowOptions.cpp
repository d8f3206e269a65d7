#include "platform/sdl/WindowOptions.h"

#include "platform/common/ExitCode.h"
#include "platform/common/FlagChecks.h"
#include "platform/sdl/ShowcaseScene.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <sstream>

namespace platform {

std::uint32_t SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ticks);
    // Fold the fast-changing low bits with the high ones so close launches still differ.
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

std::optional<ScriptedTap> ParseTap(const std::string& _Text) {
    ScriptedTap tap;
    char colon = 0;
    char comma = 0;
    std::istringstream in(_Text);
    if (!(in >> tap.frame >> colon >> tap.share.x >> comma >> tap.share.y) || colon != ':' || comma != ',' ||
        !in.eof() || tap.frame < 0 || !(tap.share.x >= 0.f && tap.share.x <= 1.f) ||
        !(tap.share.y >= 0.f && tap.share.y <= 1.f)) {
        return std::nullopt;
    }
    return tap;
}

ParsedWindowOptions ParseWindowOptions(int _Argc, const char* const* _Argv) {
    WindowOptions options;
    CLI::App app{"Tidewake: the game in a window"};
    AddRunFlags(app, options.run);
    app.get_option("--scene")->description(app.get_option("--scene")->get_description() + ", or " +
                                           c_ShowcaseSceneName + " (the renderer's showcase)");
    app.get_option("--seed")
        ->description("Seed of the random generator (default: taken from the clock)")
        ->default_str("");
    app.add_option("--width", options.width, "Window width in points")->check(WholeNumberFrom(64, 16384));
    app.add_option("--height", options.height, "Window height in points")->check(WholeNumberFrom(64, 16384));
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--headless", options.headless, "Play without a window, like tidewake-sim");
    app.add_flag("--debug", options.debug, "Show the frame-time overlay");
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot,
                                             "Run --frames frames at the fixed step, save the last as PNG");
    app.add_option("--benchmark-frames", options.benchmarkFrames,
                   "Run this many frames at the fixed step without vsync and print the mean frame time")
        ->check(WholeNumberFrom(1, 100000000))
        ->excludes(screenshot);
    app.add_flag("--mute", options.mute, "Play without sound (no audio device is opened)");
    app.add_option("--sound-log", options.soundLog,
                   "Write one JSON line per sound effect started, with its sample in the audio stream");
    std::vector<std::string> taps;
    app.add_option("--tap", taps,
                   "FRAME:X,Y taps the pointer on that frame at shares X, Y of the window from its top-left "
                   "(repeatable), for screenshots of what a press opens");
    if (const std::optional<FlagProblem> problem = ParseFlags(app, _Argc, _Argv)) {
        return {std::nullopt, problem->exitCode, problem->message};
    }
    for (const std::string& text : taps) {
        const std::optional<ScriptedTap> tap = ParseTap(text);
        if (!tap) {
            return {std::nullopt, c_ExitBadFlag,
                    "--tap: \"" + text +
                        "\" is not FRAME:X,Y with a frame of 0 or more and X, Y from 0 to 1"};
        }
        options.taps.push_back(*tap);
    }
    options.framesGiven = app.count("--frames") > 0;
    options.run.contentGiven = app.count("--content") > 0;
    if (app.count("--seed") == 0) {
        options.run.seed = SeedFromClock();
    }
    if (!options.screenshot.empty() && options.run.frames < 1) {
        return {std::nullopt, c_ExitBadFlag, "--frames: a screenshot needs at least one frame"};
    }
    return {options, 0, {}};
}

} // namespace platform
