#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class EngineContext;
}

namespace platform {

/// Opens the player's data folder (the given one, or the user's data folder when empty): takes the
/// folder's lock, so that no second game plays on it, then opens the preference store, whose damage
/// report, if any, goes to the log. With `_Saving` false the store is read but never written and no lock
/// is taken, so a second game can run beside one that plays on the folder. A folder named
/// PreferenceStore::c_InMemoryFile gives a fresh save in memory that writes no file.
/// Gives the message for the player when the folder is in use by another game (nothing is opened then).
[[nodiscard]] std::optional<std::string>
OpenPlayerData(engine::EngineContext& _Context, const std::filesystem::path& _SaveDir, bool _Saving = true);

/// A clean exit: flushes the preference store, logging a failure. True when everything the game wrote
/// is in the file (false too when saving was off).
bool ClosePlayerData(engine::EngineContext& _Context);

/// The chapter the store's file holds, read back from the file itself; nothing when it cannot be read.
std::optional<int> ReadSavedChapter(const engine::EngineContext& _Context);

} // namespace platform
