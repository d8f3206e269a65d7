#pragma once

#include <filesystem>

namespace engine {
class EngineContext;
}

namespace platform {

/// Opens the player's data folder (the given one, or the user's data folder when empty): the
/// preference store, whose damage report, if any, goes to the log.
void OpenPlayerData(engine::EngineContext& _Context, const std::filesystem::path& _SaveDir);

/// A clean exit: flushes the preference store and closes it.
void ClosePlayerData(engine::EngineContext& _Context);

} // namespace platform
