#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// The single pointer as it was set before one frame of a run, kept only when it changed.
struct ReplayEvent {
    /// Frames since the run's scene started, from 0.
    long long frame = 0;
    bool held = false;
    glm::vec2 position{0.f};
};

/// What a run needs to be played again: the game's version and the content's hash it was made with,
/// how the run was started (seed, scene, frames or chapters, chapter time limit), the save it started
/// from and every change of the pointer with its frame. The pointer is the game's only input and play
/// is deterministic, so the same events give the same run.
struct Replay {
    static constexpr int c_Format = 1;

    std::string version;
    std::string contentHash;
    std::uint32_t seed = 0;
    std::string scene;
    int frames = 0;
    int chapters = 0;
    double maxSeconds = 1800.0;
    /// The first frame worth watching: the window runs the frames before it without drawing them (a
    /// balance run's lost chapter replays the whole journey up to it).
    long long watchFrom = 0;
    /// The screen in pixels the run was played on: the pointer's points are on it.
    int screenWidth = 540;
    int screenHeight = 960;
    engine::PreferenceStore::Values startSave;
    std::vector<ReplayEvent> events;

    nlohmann::json ToJson() const;
};

/// Writes the replay as JSON; a problem naming the file when it cannot be written.
std::optional<std::string> WriteReplay(const std::filesystem::path& _File, const Replay& _Replay);

/// Reads a replay file; a message naming the file and the field when it is not a sound replay.
std::variant<Replay, std::string> ReadReplay(const std::filesystem::path& _File);

/// Why the replay cannot be played with this game and this content (another version, other content),
/// or nothing when it can.
std::optional<std::string> ReplayMismatch(const Replay& _Replay, const std::string& _ContentHash);

/// A hash of every file under the content folder, by relative path and bytes, as 16 hex digits.
std::string ContentHash(const std::filesystem::path& _ContentDir);

} // namespace platform
