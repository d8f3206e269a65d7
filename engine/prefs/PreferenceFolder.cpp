/*
 * Chooses the preference folder from the environment, falling back to the user database when HOME
 * is unset or empty. The choice itself depends only on the two strings passed in; nothing here
 * creates the folder or checks that it exists.
 */
#include "engine/prefs/PreferenceFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view c_GameFolderName = "tidewake";

std::string_view EnvironmentValue(const char* _Name) {
    const char* value = std::getenv(_Name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// The home folder recorded for the running account, for sessions started without HOME.
std::string HomeFromUserDatabase() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the fixed size.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into the local buffer, so it is copied into the returned string before the
    // buffer goes.
    return found->pw_dir;
}

} // namespace

std::filesystem::path PreferenceFolderFor(std::string_view _XdgDataHome, std::string_view _Home) {
    const std::filesystem::path dataHome(_XdgDataHome);
    if (!_XdgDataHome.empty() && dataHome.is_absolute()) {
        return dataHome / c_GameFolderName;
    }
    if (_Home.empty()) {
        return {};
    }
    // A home of "/home/user" gives "/home/user/.local/share/tidewake".
    return std::filesystem::path(_Home) / ".local" / "share" / c_GameFolderName;
}

std::filesystem::path DefaultPreferenceFolder() {
    std::string home(EnvironmentValue("HOME"));
    if (home.empty()) {
        home = HomeFromUserDatabase();
    }
    return PreferenceFolderFor(EnvironmentValue("XDG_DATA_HOME"), home);
}

} // namespace engine
