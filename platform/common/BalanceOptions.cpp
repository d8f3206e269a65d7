/*
 * Declares the command-line flags of a balance run and checks them together. AddBalanceFlags binds
 * each flag to a field of the options, so CheckBalanceFlags has to run after the command line is
 * parsed. It turns the seed text into two numbers and returns the message of the first problem it
 * meets, or nullopt.
 */
#include "platform/common/BalanceOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>

namespace platform {

namespace {

constexpr int c_MaxThreads = 256;

std::optional<std::uint32_t> ReadSeed(std::string_view _Text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(_Text.data(), _Text.data() + _Text.size(), seed);
    // The whole text must be the number: from_chars stops at the first character it cannot use and
    // still succeeds, so "12x" is caught only by the end test. "-1" and 4294967296 fail through
    // the error code.
    if (error != std::errc() || end != _Text.data() + _Text.size() || _Text.empty()) {
        return std::nullopt;
    }
    return seed;
}

} // namespace

void AddBalanceFlags(CLI::App& _App, BalanceOptions& _Options) {
    _App.add_flag(
        "--balance", _Options.enabled,
        "Balance run: the bot plays each seed's journey from a fresh save, one JSON line per chapter");
    _App.add_option("--seeds", _Options.seedRange, "Seeds of a balance run, both ends included: A..B");
    _App.add_option("--threads", _Options.threads, "Engines running at once in a balance run, one a thread")
        ->check(CLI::Range(1, c_MaxThreads));
    _App.add_option("--out", _Options.out, "File the balance run writes its JSON lines to");
    _App.add_option("--from-save", _Options.fromSave,
                    "Data folder whose save every journey of a balance run starts from (it is only read)")
        ->check(CLI::ExistingDirectory);
    _App.add_option("--keep-replays", _Options.keepReplays,
                    "Folder where a balance run writes the replay of each lost chapter");
}

std::optional<std::string> CheckBalanceFlags(BalanceOptions& _Options, int _Chapters) {
    if (!_Options.enabled) {
        // A value for --threads is not looked at here, so giving it without --balance raises no
        // message.
        if (!_Options.seedRange.empty() || !_Options.out.empty() || !_Options.fromSave.empty() ||
            !_Options.keepReplays.empty()) {
            return "--seeds, --out, --from-save and --keep-replays belong to a balance run: add --balance";
        }
        return std::nullopt;
    }
    // Splits at the first "..": "3..10" gives 3 and 10, and "7..7" is one seed. "1...5" is refused
    // because its second part is ".5", and "5.." because its second part is empty.
    const std::size_t dots = _Options.seedRange.find("..");
    const std::optional<std::uint32_t> first =
        dots == std::string::npos ? std::nullopt
                                  : ReadSeed(std::string_view(_Options.seedRange).substr(0, dots));
    const std::optional<std::uint32_t> last =
        dots == std::string::npos ? std::nullopt
                                  : ReadSeed(std::string_view(_Options.seedRange).substr(dots + 2));
    if (!first || !last || *first > *last) {
        return "--seeds: \"" + _Options.seedRange + "\" is not a range A..B of seeds from 0 to " +
               std::to_string(std::numeric_limits<std::uint32_t>::max()) + " with A <= B";
    }
    _Options.firstSeed = *first;
    _Options.lastSeed = *last;
    if (_Options.out.empty()) {
        return "--out: a balance run needs the file to write its lines to";
    }
    if (_Chapters <= 0) {
        return "--chapters: a balance run needs the number of chapters per seed (1 or more)";
    }
    return std::nullopt;
}

} // namespace platform
