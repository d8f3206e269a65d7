#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace platform {

/// What a balance run is asked to do: the bot plays each seed's journey from a fresh save in memory
/// (or a copy of a given one), on several threads, and one JSON line per chapter goes to a file.
struct BalanceOptions {
    bool enabled = false;
    /// The seeds, both ends included, as given: "A..B".
    std::string seedRange;
    std::uint32_t firstSeed = 0;
    std::uint32_t lastSeed = 0;
    int threads = 1;
    std::filesystem::path out;
    /// A data folder whose save each journey starts from (copied into memory, never written).
    std::filesystem::path fromSave;
    /// Where the replays of lost chapters go; none kept when empty.
    std::filesystem::path keepReplays;

    std::uint64_t SeedCount() const { return std::uint64_t{lastSeed} - firstSeed + 1; }
};

/// Adds the balance run's flags: --balance, --seeds, --threads, --out, --from-save, --keep-replays.
void AddBalanceFlags(CLI::App& _App, BalanceOptions& _Options);

/// Checks the balance flags together once parsed (the seed range, what --balance needs) and reads the
/// range into firstSeed and lastSeed; the message of the first problem, naming the flag.
std::optional<std::string> CheckBalanceFlags(BalanceOptions& _Options, int _Chapters);

} // namespace platform
