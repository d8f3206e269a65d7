#pragma once

#include "platform/sdl/WindowOptions.h"

#include <ostream>

namespace platform {

/// Plays the game in a window: sets up the engine, the player's data and the content like the headless
/// runner, opens the window and runs frames at real time until the window is closed (or SIGTERM/SIGINT
/// arrive), then flushes the player's data. With --screenshot or --benchmark-frames it runs the frames at
/// the fixed step instead, so the picture and the measurement are the same on every run. With --headless
/// it hands over to the headless runner. Problems go to _Err; returns the process's exit code.
int RunWindowed(const WindowOptions& _Options, std::ostream& _Out, std::ostream& _Err);

/// Parses the command line and runs; what the game's main does.
int RunWindowedMain(int _Argc, const char* const* _Argv);

} // namespace platform
