// Runs the content checker on a copy of the game's content with one sound description broken.
#include "support/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

TEST(ContentCheckCommand, ABrokenSoundDescriptionIsRefusedWithItsFileAndField) {
    testing_support::TempFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(TIDEWAKE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Sounds" / "merge.json")
        << R"({"m_Voices": [{"m_Wave": "sine", "m_Pitch": 600, "m_Length": 0.1, "m_Volume": 2}]})";
    const std::filesystem::path output = folder.Path() / "output.txt";
    const int status = std::system(
        (std::string(TIDEWAKE_CONTENT_CHECK_PATH) + " " + content.string() + " >" + output.string() + " 2>&1")
            .c_str());
    std::ostringstream text;
    text << std::ifstream(output).rdbuf();
    EXPECT_NE(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    EXPECT_NE(text.str().find((content / "Sounds" / "merge.json").string() +
                              ": /m_Voices/0/m_Volume: expected a number from 0 to 1, found 2"),
              std::string::npos)
        << text.str();
}

} // namespace
