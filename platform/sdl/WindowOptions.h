#pragma once

#include "platform/common/RunOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// What the game in a window is asked to do, from the command line: the flags every runner shares plus
/// the window's own.
struct WindowOptions {
    RunOptions run;
    /// --frames was given: the window closes after that many frames.
    bool framesGiven = false;
    /// Window size in points (pixels unless the display is high-DPI).
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Hand over to the headless runner with the same flags.
    bool headless = false;
    /// Show the frame-time overlay.
    bool debug = false;
    /// Run the frames at the fixed step and write the last one to this PNG file.
    std::filesystem::path screenshot;
    /// Run this many frames at the fixed step without vsync and print the mean frame time.
    int benchmarkFrames = 0;
};

using ParsedWindowOptions = ParsedFlags<WindowOptions>;

/// A seed taken from the wall clock, so every launch of the window plays a different game.
std::uint32_t SeedFromClock();

/// Reads the game's flags. Without --seed the window seeds from the clock (the headless runner keeps 0,
/// for repeatable runs). --help gives exit code 0 with the usage text; a bad flag gives 2.
ParsedWindowOptions ParseWindowOptions(int _Argc, const char* const* _Argv);

} // namespace platform
