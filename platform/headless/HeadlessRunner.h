#pragma once

#include "platform/headless/RunOptions.h"

#include <ostream>

namespace platform {

/// Exit codes of the game's programs.
enum ExitCode : int {
    c_ExitOk = 0,
    c_ExitFailure = 1,
    c_ExitBadFlag = 2,
    c_ExitContentError = 3,
};

/// Plays the game without a window at the fixed step: sets up the engine, the player's data folder and
/// the content, starts the asked scene, runs the frames and, when asked, prints a JSON summary on _Out.
/// Problems go to _Err; the return value is the process's exit code.
int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err);

/// Parses the command line and runs; what the headless runner's main does.
int RunHeadlessMain(int _Argc, const char* const* _Argv);

} // namespace platform
