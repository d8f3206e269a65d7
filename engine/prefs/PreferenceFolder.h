#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The name of the preference file inside the preference folder.
inline constexpr std::string_view c_PreferenceFileName = "preferences.sqlite3";

/// The folder the game keeps its preferences in: `$XDG_DATA_HOME/tidewake`, else
/// `$HOME/.local/share/tidewake`, else the same under the account's home folder from the user database.
/// Empty when no home folder can be found at all.
std::filesystem::path DefaultPreferenceFolder();

/// The rule behind DefaultPreferenceFolder, given the two variables' values (empty when unset). A
/// relative `_XdgDataHome` is ignored, as the desktop conventions ask.
std::filesystem::path PreferenceFolderFor(std::string_view _XdgDataHome, std::string_view _Home);

} // namespace engine
