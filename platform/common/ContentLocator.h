#pragma once

#include "platform/common/RunOptions.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace platform {

/// The folders the game looks in for its content when no --content is given, in order: next to the
/// executable, the installed data folder beside the executable's folder (bin/../share/tidewake), the
/// data folder of the configured install prefix, and the current folder.
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& _ExecutableFolder,
                                                     const std::filesystem::path& _CurrentFolder);

/// The first candidate that is a folder, or nothing.
std::optional<std::filesystem::path>
FirstContentFolder(const std::vector<std::filesystem::path>& _Candidates);

/// The folder of the running executable, or nothing when the system does not tell.
std::optional<std::filesystem::path> ExecutableFolder();

/// Unless --content was given, points the options at the first content folder found. When none is
/// found, writes one line naming every place looked in and returns the content error's exit code.
std::optional<int> LocateContent(RunOptions& _Options, std::ostream& _Err);

} // namespace platform
