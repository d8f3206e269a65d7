#pragma once

#include "platform/common/BalanceOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace platform {

/// What a headless run is asked to do, from the command line.
struct RunOptions {
    std::string scene;
    int frames = 600;
    std::uint32_t seed = 0;
    std::filesystem::path saveDir;
    std::filesystem::path contentDir = "content";
    /// --content was given; otherwise the runners look for the content (see LocateContent).
    bool contentGiven = false;
    bool json = false;
    /// Chapters to play through the real flow; 0 runs a fixed number of frames instead.
    int chapters = 0;
    /// Game seconds after which a chapter that has not ended is reported as unfinished.
    double maxSeconds = 1800.0;
    /// Who plays: "none" (nobody touches the game) or "bot" (the bot player, through the pointer).
    std::string player = "none";
    /// --record: where to write the run's replay at the end.
    std::filesystem::path recordFile;
    /// --replay: the replay to play instead of a player.
    std::filesystem::path replayFile;
    /// The headless runner's balance run.
    BalanceOptions balance;
    /// Marks the intro tutorial done in the player's data before the run, as for a player past the
    /// first fight: every chapter then opens on the preparation screen.
    bool introDone = false;
    /// For crash trials (headless only): the process kills itself (SIGKILL) at the start of its Nth flush
    /// of the player's data that has changes, or right after it when killAfterFlush is set; 0 never.
    int killAtFlush = 0;
    bool killAfterFlush = false;
    /// False with --no-save: the player's data is read but never written, and the folder is not locked.
    bool save = true;
};

/// The outcome of reading a command line: options, or the exit code and message of a bad one (or of
/// --help, with exit code 0).
template <class Options>
struct ParsedFlags {
    std::optional<Options> options;
    int exitCode = 0;
    std::string message;
};
using ParsedOptions = ParsedFlags<RunOptions>;

/// A command line that did not parse: the exit code (0 for --help, 2 for a bad flag) and the message.
struct FlagProblem {
    int exitCode = 0;
    std::string message;
};

/// Adds the flags every runner of the game shares (scene, frames, seed, save and content folders, json,
/// chapters, player) and starts in the bootstrap scene.
void AddRunFlags(CLI::App& _App, RunOptions& _Options);

/// Parses the command line into the flags added to _App; a problem when it did not parse.
std::optional<FlagProblem> ParseFlags(CLI::App& _App, int _Argc, const char* const* _Argv);

/// Reads the headless runner's flags. --help gives exit code 0 with the usage text; a bad flag gives 2.
ParsedOptions ParseRunOptions(int _Argc, const char* const* _Argv);

/// What a runner's main does: prints the message of a command line that did not parse (the usage on
/// standard output, a problem on standard error) and returns its exit code, or runs the options.
template <class Options, class Run>
int RunParsed(const ParsedFlags<Options>& _Parsed, std::ostream& _Out, std::ostream& _Err, Run&& _Run) {
    if (!_Parsed.options) {
        (_Parsed.exitCode == 0 ? _Out : _Err) << _Parsed.message << std::endl;
        return _Parsed.exitCode;
    }
    return _Run(*_Parsed.options);
}

} // namespace platform
