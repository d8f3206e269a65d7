#pragma once

// Runs the headless runner as a player's script would, for the tests of its command line.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command and collects its standard output.
inline CommandResult RunShell(const std::string& _Command) {
    CommandResult result;
    FILE* pipe = ::popen(_Command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// Runs the headless runner with the arguments (in the given working folder, else in this one); standard
/// error is kept only when asked.
inline CommandResult RunSim(const std::string& _Arguments, bool _WithErrors = false,
                            const std::filesystem::path& _WorkingFolder = {}) {
    return RunShell((_WorkingFolder.empty() ? "" : "cd " + _WorkingFolder.string() + " && ") +
                    std::string(TIDEWAKE_SIM_PATH) + " " + _Arguments +
                    (_WithErrors ? " 2>&1" : " 2>/dev/null"));
}

inline std::string ContentFlag() {
    return std::string("--content ") + TIDEWAKE_CONTENT_DIR;
}

} // namespace testing_support
