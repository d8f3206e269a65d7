#pragma once

#include "platform/common/RunOptions.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A scripted tap of the pointer: pressed on that frame at a point given as shares of the window's
/// width and height from its top-left corner, released on the next frame.
struct ScriptedTap {
    long long frame = 0;
    glm::vec2 share{0.f};
};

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
    /// Play without sound: no audio device is opened.
    bool mute = false;
    /// Write one JSON line per sound effect started, with its place in the audio stream.
    std::filesystem::path soundLog;
    /// Taps made through the pointer, for screenshots of what a press opens.
    std::vector<ScriptedTap> taps;
};

/// Reads one --tap value, "FRAME:X,Y" with X and Y shares of the window (0 to 1); nothing when it is
/// not one.
std::optional<ScriptedTap> ParseTap(const std::string& _Text);

using ParsedWindowOptions = ParsedFlags<WindowOptions>;

/// A seed taken from the wall clock, so every launch of the window plays a different game.
std::uint32_t SeedFromClock();

/// Reads the game's flags. Without --seed the window seeds from the clock (the headless runner keeps 0,
/// for repeatable runs). --help gives exit code 0 with the usage text; a bad flag gives 2.
ParsedWindowOptions ParseWindowOptions(int _Argc, const char* const* _Argv);

} // namespace platform
