#include "platform/sdl/WindowOptions.h"

#include "platform/common/ExitCode.h"
#include "platform/common/FlagChecks.h"

#include <CLI/CLI.hpp>

namespace platform {

ParsedWindowOptions ParseWindowOptions(int _Argc, const char* const* _Argv) {
    WindowOptions options;
    CLI::App app{"Tidewake: the game in a window"};
    AddRunFlags(app, options.run);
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
    if (const std::optional<FlagProblem> problem = ParseFlags(app, _Argc, _Argv)) {
        return {std::nullopt, problem->exitCode, problem->message};
    }
    options.framesGiven = app.count("--frames") > 0;
    if (!options.screenshot.empty() && options.run.frames < 1) {
        return {std::nullopt, c_ExitBadFlag, "--frames: a screenshot needs at least one frame"};
    }
    return {options, 0, {}};
}

} // namespace platform
