// The content checker as an author runs it: its usage, its exit codes, and the window's scenes.
#include "support/GameFixture.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// An exit code of -1 means there was no normal exit: the command could not be started or was ended
// by a signal. No real exit code equals it.
struct CheckResult {
    int exitCode = -1;
    std::string output;
};

// popen passes on standard output only, so 2>&1 is needed for the error messages to reach the
// result.
CheckResult RunCheck(const std::string& _Arguments) {
    const std::string command = std::string(TIDEWAKE_CHECK_PATH) + " " + _Arguments + " 2>&1";
    CheckResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end before pclose waits for the process, so the checker can't stall on a full
    // pipe. fread gives 0 once the output ends.
    for (size_t read = 0; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        result.output.append(buffer.data(), read);
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(ContentCheckCommand, SoundContentPassesAndHelpIsUsageNotAFolder) {
    EXPECT_EQ(RunCheck(TIDEWAKE_CONTENT_DIR).exitCode, 0);
    const CheckResult help = RunCheck("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage"), std::string::npos) << help.output;
    // A wrong flag gives 2, while problems in the content give 3.
    EXPECT_EQ(RunCheck("--bogus").exitCode, 2);
}

TEST(ContentCheckCommand, ProblemsExitWithThreeLikeTheGame) {
    testing_support::TempFolder missing;
    // The temporary folder exists but its content subfolder doesn't.
    const CheckResult none = RunCheck((missing.Path() / "content").string());
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_NE(none.output.find("--content DIR"), std::string::npos) << none.output;
    // Keeps the message short: two lines at most.
    EXPECT_LE(std::count(none.output.begin(), none.output.end(), '\n'), 2) << none.output;
}

TEST(ContentCheckCommand, ABrokenSoundDescriptionIsRefusedWithItsFileAndField) {
    testing_support::TempFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Replaces the whole file with one voice whose volume, 2, is above the limit of 1.
    std::ofstream(content / "Sounds" / "merge.json")
        << R"({"m_Voices": [{"m_Wave": "sine", "m_Pitch": 600, "m_Length": 0.1, "m_Volume": 2}]})";
    const CheckResult result = RunCheck(content.string());
    EXPECT_EQ(result.exitCode, 3);
    // The message joins the file's path, built from the folder as it was passed, and the field's
    // place, where 0 is the first voice.
    EXPECT_NE(result.output.find((content / "Sounds" / "merge.json").string() +
                                 ": /m_Voices/0/m_Volume: expected a number from 0 to 1, found 2"),
              std::string::npos)
        << result.output;
}

#ifdef TIDEWAKE_GAME_PATH
TEST(ContentCheckCommand, TheWindowsOwnSceneIsCheckedToo) {
    testing_support::TempFolder content;
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    // The first component, 5, lies outside 0 to 1.
    std::ofstream(content.Path() / "scenes" / "showcase.json", std::ios::trunc)
        << R"({"fogColor": [5, 0, 0, 1]})";
    const CheckResult result = RunCheck(content.Path().string());
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(
        result.output.find("showcase.json: /fogColor: expected an array of 4 numbers, each from 0 to 1"),
        std::string::npos)
        << result.output;
}
#endif

} // namespace
