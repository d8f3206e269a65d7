/*
 * Checks that a lock on a data folder, tried for by constructing an object and given back by
 * destroying it, admits one holder at a time. The outcome is read through IsHeld and, on failure,
 * the text from Problem.
 */
#include "engine/prefs/DataFolderLock.h"

#include "support/GameFixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace engine {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheSecondIsToldWhoHasIt) {
    testing_support::TempFolder root;
    const std::filesystem::path folder = root.Path() / "data";
    {
        // The data folder does not exist yet, so taking the lock also has to create it.
        const DataFolderLock first(folder);
        ASSERT_TRUE(first.IsHeld()) << first.Problem();
        EXPECT_TRUE(std::filesystem::exists(folder / c_DataFolderLockName));

        const DataFolderLock second(folder);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_NE(second.Problem().find("'" + folder.string() + "' is in use by another game"),
                  std::string::npos)
            << second.Problem();
        // Both locks live in this one process, so the holder named is the test's own process id.
        EXPECT_NE(second.Problem().find("process " + std::to_string(getpid())), std::string::npos)
            << second.Problem();
    }
    // Given back with its holder.
    const DataFolderLock again(folder);
    EXPECT_TRUE(again.IsHeld()) << again.Problem();
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsAProblemNotAHold) {
    testing_support::TempFolder root;
    // A plain file as the parent makes the folder impossible to create.
    std::ofstream(root.Path() / "file") << "not a folder";
    const DataFolderLock lock(root.Path() / "file" / "data");
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_NE(lock.Problem().find("cannot open the lock file"), std::string::npos) << lock.Problem();
}

} // namespace
} // namespace engine
