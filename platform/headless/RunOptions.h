#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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
    bool json = false;
    /// Chapters to play through the real flow; 0 runs a fixed number of frames instead.
    int chapters = 0;
    /// Game seconds after which a chapter that has not ended is reported as unfinished.
    double maxSeconds = 1800.0;
    /// Who plays: "none" (nobody touches the game) or "bot" (the bot player, through the pointer).
    std::string player = "none";
    /// False with --no-save: the player's data is read but never written, and the folder is not locked.
    bool save = true;
};

/// The outcome of reading the command line: options, or the exit code and message of a bad one.
struct ParsedOptions {
    std::optional<RunOptions> options;
    int exitCode = 0;
    std::string message;
};

/// Adds the flags every runner of the game shares (scene, frames, seed, save and content folders, json).
void AddRunFlags(CLI::App& _App, RunOptions& _Options);

/// Reads the headless runner's flags. --help gives exit code 0 with the usage text; a bad flag gives 2.
ParsedOptions ParseRunOptions(int _Argc, const char* const* _Argv);

} // namespace platform
