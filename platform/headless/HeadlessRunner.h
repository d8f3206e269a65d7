#pragma once

#include "platform/headless/RunOptions.h"

#include <functional>
#include <ostream>

namespace engine {
class ContentErrors;
class EngineContext;
} // namespace engine

namespace platform {

/// More set-up a program adds to the game's own before the scene starts.
using ExtraSetup = std::function<void(engine::EngineContext& _Context, engine::ContentErrors& _Errors)>;

/// Exit codes of the game's programs.
enum ExitCode : int {
    c_ExitOk = 0,
    c_ExitFailure = 1,
    c_ExitBadFlag = 2,
    c_ExitContentError = 3,
    /// Another game plays on the same data folder.
    c_ExitDataFolderInUse = 4,
    /// The run ended but the player's progress could not be written to the store.
    c_ExitNotSaved = 5,
};

/// Plays the game without a window at the fixed step: sets up the engine, the player's data folder and
/// the content, starts the asked scene, runs the frames and, when asked, prints a JSON summary on _Out.
/// Problems go to _Err; the return value is the process's exit code.
/// _ExtraSetup, when given, registers more scenes (or other content) after the game's own, adding any
/// problem it finds to the errors it is handed.
int RunHeadless(const RunOptions& _Options, std::ostream& _Out, std::ostream& _Err,
                const ExtraSetup& _ExtraSetup = {});

/// Parses the command line and runs; what the headless runner's main does.
int RunHeadlessMain(int _Argc, const char* const* _Argv);

} // namespace platform
