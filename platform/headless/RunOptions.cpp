/*
 * Reads a headless run's flags into RunOptions, or gives back an exit code and a message in their
 * place. AddRunFlags ties the flags to fields, and ParseRunOptions sets the starting scene,
 * parses, and turns the parser's exceptions into a result.
 */
#include "platform/headless/RunOptions.h"

#include "game/scenes/GameSetup.h"

#include <CLI/CLI.hpp>

namespace platform {

// A flag that is absent leaves its field untouched, so the values already in _Options act as the
// defaults.
void AddRunFlags(CLI::App& _App, RunOptions& _Options) {
    _App.add_option("--scene", _Options.scene, "Scene to start in (default: the bootstrap scene)");
    _App.add_option("--frames", _Options.frames, "Frames to run at the fixed step")
        ->check(CLI::NonNegativeNumber);
    _App.add_option("--seed", _Options.seed, "Seed of the random generator");
    _App.add_option("--save-dir", _Options.saveDir,
                    "Folder of the player's data (default: the user's data folder)");
    _App.add_option("--content", _Options.contentDir, "Folder of the content files")
        ->check(CLI::ExistingDirectory);
    _App.add_flag("--json", _Options.json, "Print a JSON summary on standard output at the end");
    // Giving the flag stores false, as the {false} suffix asks.
    _App.add_flag("--no-save{false}", _Options.save,
                  "Play without writing the player's data, beside another game on the same folder");
    _App.add_option("--chapters", _Options.chapters, "Chapters to play in a row (instead of --frames)")
        ->check(CLI::NonNegativeNumber);
    // Zero is refused, as it would end a chapter as soon as its time was compared with the limit.
    _App.add_option("--max-seconds", _Options.maxSeconds,
                    "Game seconds after which a chapter is ended unfinished")
        ->check(CLI::PositiveNumber);
    _App.add_option("--player", _Options.player, "Who plays: none or bot (default: none)")
        ->check(CLI::IsMember({"none", "bot"}));
}

ParsedOptions ParseRunOptions(int _Argc, const char* const* _Argv) {
    RunOptions options;
    // Set before the parse so that --scene can replace it.
    options.scene = game::c_BootstrapSceneName;
    CLI::App app{"Tidewake headless runner: plays the game without a window at a fixed step"};
    AddRunFlags(app, options);
    // CallForHelp is itself a ParseError, so its handler has to stay first for --help to return 0
    // and not 2.
    try {
        app.parse(_Argc, _Argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, app.help()};
    } catch (const CLI::ParseError& _Error) {
        return {std::nullopt, 2, std::string(_Error.what()) + "\nRun with --help for the flags."};
    }
    return {options, 0, {}};
}

} // namespace platform
