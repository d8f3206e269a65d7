/*
 * Finds the content folder when the command line names none. LocateContent builds an ordered list
 * of places from the executable's folder, the install prefix and the current folder, then takes
 * the first that exists as a folder. Filesystem queries use error codes, so a failed lookup moves
 * on to the next place instead of throwing.
 */
#include "platform/common/ContentLocator.h"

#include "platform/common/ExitCode.h"

#include <string>
#include <system_error>

#ifndef TIDEWAKE_DATA_SUBDIR
// Relative to the parent of the executable's folder; the build may define another value, as for
// the absolute path below.
#define TIDEWAKE_DATA_SUBDIR "share/tidewake"
#endif
#ifndef TIDEWAKE_INSTALLED_DATA_DIR
#define TIDEWAKE_INSTALLED_DATA_DIR "/usr/local/share/tidewake"
#endif

namespace platform {

namespace {

constexpr const char* c_ContentFolderName = "content";

void AddOnce(std::vector<std::filesystem::path>& _Paths, const std::filesystem::path& _Path) {
    // Normalising works on the text alone, so "/opt/./content" and "/opt/content" count as one
    // place, while a symbolic link and its target remain two.
    const std::filesystem::path normal = _Path.lexically_normal();
    for (const std::filesystem::path& known : _Paths) {
        if (known == normal) {
            return;
        }
    }
    _Paths.push_back(normal);
}

} // namespace

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& _ExecutableFolder,
                                                     const std::filesystem::path& _CurrentFolder) {
    std::vector<std::filesystem::path> candidates;
    if (!_ExecutableFolder.empty()) {
        AddOnce(candidates, _ExecutableFolder / c_ContentFolderName);
        // An executable in /usr/local/bin gives /usr/local/share/tidewake/content. With the
        // default install folder that equals the next candidate, which AddOnce then drops.
        AddOnce(candidates, _ExecutableFolder.parent_path() / TIDEWAKE_DATA_SUBDIR / c_ContentFolderName);
    }
    AddOnce(candidates, std::filesystem::path(TIDEWAKE_INSTALLED_DATA_DIR) / c_ContentFolderName);
    AddOnce(candidates, _CurrentFolder / c_ContentFolderName);
    return candidates;
}

std::optional<std::filesystem::path>
FirstContentFolder(const std::vector<std::filesystem::path>& _Candidates) {
    for (const std::filesystem::path& candidate : _Candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ExecutableFolder() {
    std::error_code error;
    // On Linux this link points at the running program, whatever the current folder or the way it
    // was started.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        return std::nullopt;
    }
    return executable.parent_path();
}

std::optional<int> LocateContent(RunOptions& _Options, std::ostream& _Err) {
    if (_Options.contentGiven) {
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    // An unknown executable folder goes in as an empty path, which ContentCandidates skips. If the
    // current folder cannot be read, "." stands in for it.
    const std::vector<std::filesystem::path> candidates =
        ContentCandidates(ExecutableFolder().value_or(std::filesystem::path()), error ? "." : current);
    if (const std::optional<std::filesystem::path> found = FirstContentFolder(candidates)) {
        _Options.contentDir = *found;
        return std::nullopt;
    }
    std::string places;
    for (const std::filesystem::path& candidate : candidates) {
        places += (places.empty() ? "" : ", ") + candidate.string();
    }
    _Err << "tidewake: no content folder in " << places << "; name it with --content DIR\n";
    return c_ExitContentError;
}

} // namespace platform
