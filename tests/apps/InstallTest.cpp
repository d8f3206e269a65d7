// The installed game: cmake --install lays out the programs and the content, and the programs find the
// content from any folder.
#include "platform/common/ContentLocator.h"
#include "support/GameFixture.h"
#include "support/SimProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::RunShell;
using testing_support::TempFolder;

TEST(Install, TheInstalledRunnerPlaysFromTheRootFolderWithItsInstalledContent) {
    TempFolder prefix;
    TempFolder save;
    // The shell sends error output into the same stream, so the message printed when the exit code
    // is not 0 carries CMake's own complaint.
    const CommandResult install =
        RunShell(std::string(TIDEWAKE_CMAKE_COMMAND) + " --install " + TIDEWAKE_BUILD_DIR + " --prefix " +
                 prefix.Path().string() + " 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.output;
    // The prefix starts as an empty temporary folder, so a program found in its bin can only have
    // been put there by the install step.
    for (const char* program : {"tidewake", "tidewake-sim", "tidewake-content-check"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix.Path() / "bin" / program)) << program;
    }
    const fs::path content = prefix.Path() / "share" / "tidewake" / "content";
    EXPECT_TRUE(fs::is_regular_file(content / "scenes" / "Game.json"));

    // The run starts in the root folder so that a "content" folder in the current directory cannot
    // help. No --content flag is given either, which leaves the runner to find the installed
    // folder from where its own program lies.
    const CommandResult run = RunShell("cd / && " + (prefix.Path() / "bin" / "tidewake-sim").string() +
                                       " --save-dir " + save.Path().string() + " --frames 60 --json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(run.output);
    EXPECT_EQ(summary["frames"], 60);
}

TEST(Install, ContentIsLookedForNextToTheProgramThenInTheDataFolderThenHere) {
    TempFolder root;
    const fs::path bin = root.Path() / "bin";
    const fs::path here = root.Path() / "here";
    const std::vector<fs::path> candidates = platform::ContentCandidates(bin, here);
    // This one is an assertion because the next lines index the list, and reading candidates[1]
    // from a shorter list would be undefined.
    ASSERT_GE(candidates.size(), 3u);
    EXPECT_EQ(candidates.front(), bin / "content");
    EXPECT_EQ(candidates[1], root.Path() / "share" / "tidewake" / "content");
    EXPECT_EQ(candidates.back(), here / "content");

    struct Case {
        const char* what;
        fs::path made;
    };
    // Each case adds a folder earlier in the order, which then wins.
    EXPECT_EQ(platform::FirstContentFolder(candidates), std::nullopt) << "nothing made yet";
    // The folders pile up from the last candidate to the first, and none is removed between steps.
    // In the second step, for example, both here/content and share/tidewake/content exist, and the
    // data folder must win. Listing the cases the other way round would break the test, since the
    // first folder made would go on winning.
    for (const Case& step :
         {Case{"the current folder", here / "content"},
          Case{"the installed data folder", root.Path() / "share" / "tidewake" / "content"},
          Case{"next to the program", bin / "content"}}) {
        SCOPED_TRACE(step.what);
        fs::create_directories(step.made);
        EXPECT_EQ(platform::FirstContentFolder(candidates), step.made);
    }
}

} // namespace
