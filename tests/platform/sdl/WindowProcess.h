#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform::testing {

// A fresh folder for one test's files (in the temporary folder unless another place is given), removed with
// everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& _Under = std::filesystem::temp_directory_path()) {
        std::string pattern = (_Under / "tidewake-window-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        m_Root = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

// The outcome of a command run through the shell.
struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

inline std::string ReadFile(const std::filesystem::path& _File) {
    std::ifstream in(_File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder in memory where the system has one (else the temporary folder): a file written there never
// waits for the disk, however busy the disk is with other work.
inline std::filesystem::path MemoryFolder() {
    std::error_code ignored;
    const std::filesystem::path shared = "/dev/shm";
    if (std::filesystem::is_directory(shared, ignored) && access(shared.c_str(), W_OK) == 0) {
        return shared;
    }
    return std::filesystem::temp_directory_path();
}

// Runs a shell command with its output collected in _Folder.
inline CommandResult RunCommand(const std::string& _Command, const std::filesystem::path& _Folder) {
    const std::filesystem::path log = _Folder / "command-output.txt";
    const int status = std::system((_Command + " >" + log.string() + " 2>&1").c_str());
    CommandResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadFile(log);
    return result;
}

// Whether a program can be found on the PATH.
inline bool HasProgram(const std::string& _Name) {
    return std::system(("command -v " + _Name + " >/dev/null 2>&1").c_str()) == 0;
}

// The environment every windowed run in the tests gets: Mesa's software renderer, and no leak report from
// the sanitizers for the graphics drivers' own allocations.
inline std::string WindowEnvironment() {
    return "env LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy";
}

// A command run inside a fresh virtual X display of the portrait reference size.
/// Runs the command on its own virtual display. Tests run side by side, so each process starts looking
/// for a free display number at a place of its own and keeps its own authority file: several displays
/// starting at once would otherwise race for the same number and the same files.
inline std::string UnderVirtualDisplay(const std::string& _Command) {
    static int s_Started = 0;
    const int process = static_cast<int>(::getpid());
    const int firstDisplay = 100 + (process % 400) * 4 + (s_Started % 4);
    const std::string authority =
        (std::filesystem::temp_directory_path() /
         ("tidewake-xauth-" + std::to_string(process) + "-" + std::to_string(s_Started++)))
            .string();
    return "(xvfb-run -a -n " + std::to_string(firstDisplay) + " -f " + authority +
           " -s \"-screen 0 1080x1920x24\" " + WindowEnvironment() + " " + _Command + "; status=$?; rm -f " +
           authority + "; exit $status)";
}

} // namespace platform::testing
