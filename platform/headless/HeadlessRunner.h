#pragma once

#include "platform/common/EngineSetup.h"
#include "platform/common/ExitCode.h"
#include "platform/common/RunOptions.h"

#include <ostream>

namespace platform {

/// Plays the game without a window at the fixed step: sets up the engine, the player's data folder and
/// the content, starts the asked scene, runs the frames (or the chapters) and, when asked, prints a JSON
/// summary on _Out. Problems go to _Err; the return value is the process's exit code (c_ExitStuck when a
/// chapter's end screen led nowhere). _ExtraSetup, when given, registers more scenes (or other content)
/// after the game's own, adding any problem it finds to the errors it is handed.
int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
                const ExtraSetup& _ExtraSetup = {});

/// Parses the command line and runs; what the headless runner's main does.
int RunHeadlessMain(int _Argc, const char* const* _Argv);

} // namespace platform
