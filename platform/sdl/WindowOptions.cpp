#include "platform/sdl/WindowOptions.h"

#include "platform/common/ExitCode.h"

#include <CLI/CLI.hpp>

#include <chrono>

namespace platform {

std::uint32_t SeedFromClock() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const auto wide = static_cast<std::uint64_t>(ticks);
    // Fold the fast-changing low bits with the high ones so close launches still differ.
    return static_cast<std::uint32_t>(wide ^ (wide >> 32));
}

ParsedWindowOptions ParseWindowOptions(int _Argc, const char* const* _Argv) {
    WindowOptions options;
    CLI::App app{"Tidewake: the game in a window"};
    AddRunFlags(app, options.run);
    app.add_option("--width", options.width, "Window width in points")->check(CLI::Range(64, 16384));
    app.add_option("--height", options.height, "Window height in points")->check(CLI::Range(64, 16384));
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    app.add_flag("--headless", options.headless, "Play without a window, like tidewake-sim");
    app.add_flag("--debug", options.debug, "Show the frame-time overlay");
    CLI::Option* screenshot = app.add_option("--screenshot", options.screenshot,
                                             "Run --frames frames at the fixed step, save the last as PNG");
    app.add_option("--benchmark-frames", options.benchmarkFrames,
                   "Run this many frames at the fixed step without vsync and print the mean frame time")
        ->check(CLI::PositiveNumber)
        ->excludes(screenshot);
    if (const std::optional<FlagProblem> problem = ParseFlags(app, _Argc, _Argv)) {
        return {std::nullopt, problem->exitCode, problem->message};
    }
    options.framesGiven = app.count("--frames") > 0;
    if (app.count("--seed") == 0) {
        options.run.seed = SeedFromClock();
    }
    if (!options.screenshot.empty() && options.run.frames < 1) {
        return {std::nullopt, c_ExitBadFlag, "--frames: a screenshot needs at least one frame"};
    }
    return {options, 0, {}};
}

} // namespace platform
