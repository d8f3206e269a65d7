/*
 * Turns a command line into RunOptions, or into an exit code with a message. AddRunFlags binds the
 * shared flags to fields of the options, ParseRunOptions adds the balance and crash-trial flags,
 * and ParseFlags runs the parser and turns its exceptions into a FlagProblem. The parser keeps
 * references to the fields and writes them while parsing, so the options must outlive the parse,
 * and a check that spans several flags has to come after it.
 */
#include "platform/common/RunOptions.h"

#include "game/scenes/GameSetup.h"
#include "platform/common/ExitCode.h"

#include "platform/common/FlagChecks.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace platform {

namespace {

/// A run flushes a few times per chapter; a million flushes is far beyond any trial.
constexpr int c_MaxKillAtFlush = 1'000'000;
/// A headless run of a hundred million frames lasts about nineteen days of game time.
constexpr long long c_MostFrames = 100000000;
// Fits the int that --chapters is stored in, so a count within the limit cannot overflow the
// field.
constexpr long long c_MostChapters = 1000000;
/// A chapter limit of a few milliseconds would end every chapter on its first frame; a limit beyond a
/// few weeks is no limit.
constexpr double c_ShortestChapterSeconds = 0.01;
constexpr double c_LongestChapterSeconds = 10000000.0;

} // namespace

void AddRunFlags(CLI::App& _App, RunOptions& _Options) {
    // Set before --scene is added, because the default that --help shows is read from the field at
    // that moment.
    _Options.scene = game::c_BootstrapSceneName;
    // --help shows each flag's default beside it.
    _App.option_defaults()->always_capture_default();
    _App.add_option("--scene", _Options.scene,
                    std::string("Scene to start in: ") + game::c_BootstrapSceneName +
                        " (the bootstrap scene, which loads " + game::c_GameSceneName + ") or " +
                        game::c_GameSceneName);
    _App.add_option("--frames", _Options.frames, "Frames to run at the fixed step")
        ->check(WholeNumberFrom(0, c_MostFrames));
    // The upper bound is the largest value the 32-bit field holds, 4294967295.
    _App.add_option("--seed", _Options.seed, "Seed of the random generator")
        ->check(WholeNumberFrom(0, std::numeric_limits<std::uint32_t>::max()));
    _App.add_option("--save-dir", _Options.saveDir,
                    "Folder of the player's data (default: the user's data folder)");
    // The field starts as "content", but several places are searched when the flag is absent, so
    // the captured default is blanked and the text lists the places instead.
    _App.add_option("--content", _Options.contentDir,
                    "Folder of the content files (default: content next to the program, in the installed "
                    "data folder, or in the current folder)")
        ->check(CLI::ExistingDirectory)
        ->default_str("");
    _App.add_flag("--json", _Options.json, "Print a JSON summary on standard output at the end");
    // The {false} suffix makes the flag store false when it is given, so save stays true without
    // it.
    _App.add_flag("--no-save{false}", _Options.save,
                  "Play without writing the player's data, beside another game on the same folder");
    _App.add_option("--chapters", _Options.chapters, "Chapters to play in a row (instead of --frames)")
        ->check(WholeNumberFrom(0, c_MostChapters));
    _App.add_option("--max-seconds", _Options.maxSeconds,
                    "Seconds of play, pauses included, after which a chapter is ended unfinished")
        ->check(NumberFrom(c_ShortestChapterSeconds, c_LongestChapterSeconds));
    // LoadReplay later puts "replay" into this field, a value that the check refuses on the
    // command line.
    _App.add_option("--player", _Options.player, "Who plays: none or bot (default: none)")
        ->check(CLI::IsMember({"none", "bot"}));
    _App.add_option(
        "--record", _Options.recordFile,
        "Write what the run needs to be replayed (seed, content hash, pointer events) to this file");
    _App.add_option("--replay", _Options.replayFile, "Play a recorded run back instead of a player")
        ->check(CLI::ExistingFile);
    _App.add_flag("--intro-done", _Options.introDone,
                  "Mark the intro tutorial done in the player's data first (chapters open on the preparation "
                  "screen)");
}

// The parser reports a request for help as an exception too. CallForHelp derives from ParseError,
// so it has to be caught first; in the other order --help would come back as a bad flag.
std::optional<FlagProblem> ParseFlags(CLI::App& _App, int _Argc, const char* const* _Argv) {
    try {
        _App.parse(_Argc, _Argv);
    } catch (const CLI::CallForHelp&) {
        return FlagProblem{c_ExitOk, _App.help()};
    } catch (const CLI::ParseError& _Error) {
        return FlagProblem{c_ExitBadFlag,
                           PlainFlagMessage(_Error.what()) + "\nRun with --help for the flags."};
    }
    return std::nullopt;
}

ParsedOptions ParseRunOptions(int _Argc, const char* const* _Argv) {
    RunOptions options;
    CLI::App app{"Tidewake headless runner: plays the game without a window at a fixed step"};
    AddRunFlags(app, options);
    AddBalanceFlags(app, options.balance);
    // The range starts at 1, which leaves the field's default of 0 to mean that no kill was asked
    // for.
    app.add_option("--kill-at-flush", options.killAtFlush,
                   "Crash trials: kill the process at the start of its Nth flush of the player's data")
        ->check(CLI::Range(1, c_MaxKillAtFlush));
    // The dependency refuses this flag on its own, since it only shifts the moment of the kill
    // that --kill-at-flush sets.
    app.add_flag("--kill-after-flush", options.killAfterFlush,
                 "Crash trials: kill the process right after that flush instead of at its start")
        ->needs("--kill-at-flush");
    if (const std::optional<FlagProblem> problem = ParseFlags(app, _Argc, _Argv)) {
        return {std::nullopt, problem->exitCode, problem->message};
    }
    // The parser is asked because the field cannot tell: "--content content" leaves the same value
    // as no flag at all.
    options.contentGiven = app.count("--content") > 0;
    // Depends on two sets of flags at once, so no check on a single option could cover it.
    if (const std::optional<std::string> problem = CheckBalanceFlags(options.balance, options.chapters)) {
        return {std::nullopt, c_ExitBadFlag, *problem + "\nRun with --help for the flags."};
    }
    return {options, 0, {}};
}

} // namespace platform
