// The headless runner and the player's data folder: failed flushes, a second game on the folder, and
// the saved chapter as the file holds it.
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SqliteConnection.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays at -1 when the runner could not be started, a value no expectation below
// accepts.
struct SimResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the headless runner on the real content with a save folder of its own, keeping its standard
/// output and its standard error apart.
SimResult RunSim(const fs::path& _SaveDir, const std::string& _Arguments) {
    // The error file lies beside the save folder, as "save.err" next to "save". The shell opens it
    // before the runner starts, when the save folder may not exist yet, and the runner's own
    // folder stays free of test files.
    const fs::path errFile = _SaveDir.parent_path() / (_SaveDir.filename().string() + ".err");
    const std::string command = std::string(TIDEWAKE_SIM_PATH) + " --content " + TIDEWAKE_CONTENT_DIR +
                                " --save-dir " + _SaveDir.string() + " " + _Arguments + " 2>" +
                                errFile.string();
    SimResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    // Output is taken in blocks of up to 4096 bytes until a read gives nothing, which happens once
    // the runner has closed its end.
    for (size_t read = 0; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        result.out.append(buffer.data(), read);
    }
    // Closing the pipe waits for the runner to finish, so the error file is complete when it is
    // read below.
    const int status = ::pclose(pipe);
    // A run ended by a signal has no exit code and is reported as -1, apart from the codes the
    // runner picks itself.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
}

class SimSaveTest : public testing::Test {
protected:
    fs::path SaveDir() const { return m_Root.Path() / "save"; }
    fs::path StoreFile() const { return SaveDir() / engine::c_PreferenceFileName; }
    // The store is a local object, gone before the runner is started on the same file. A failed
    // flush ends only this helper, though it still marks the test as failed.
    void SaveChapter(int _Chapter) {
        engine::PreferenceStore store(StoreFile());
        store.SetInt("Chapter", _Chapter);
        ASSERT_TRUE(store.Flush());
    }

    testing_support::TempFolder m_Root;
};

TEST_F(SimSaveTest, TheSavedChapterIsReadBackFromTheFile) {
    SaveChapter(5);
    const SimResult result = RunSim(SaveDir(), "--frames 10 --json");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary["saved"], true);
    EXPECT_EQ(summary["saved_chapter"], 5);
}

TEST_F(SimSaveTest, AStoreThatCannotBeWrittenExitsWithFiveAndSaysSo) {
    SaveChapter(2);
    // Another process holds the file's write lock for the whole run: the store's log still lets the
    // chapter be read back, but nothing can be written.
    engine::SqliteConnection other;
    ASSERT_TRUE(other.Open(StoreFile(), false));
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
    // The row is never committed. It makes the other connection a writer with work in hand, and
    // the rollback after the run takes it away again.
    ASSERT_TRUE(other.Execute("INSERT INTO preferences VALUES ('Held', 'int', 1)"));
    const SimResult result = RunSim(SaveDir(), "--frames 10 --json");
    other.Execute("ROLLBACK");

    EXPECT_EQ(result.exitCode, 5) << result.err;
    const nlohmann::json summary = nlohmann::json::parse(result.out);
    EXPECT_EQ(summary["saved"], false);
    EXPECT_EQ(summary["saved_chapter"], 2) << summary.dump();
    EXPECT_NE(result.err.find("progress could not be saved"), std::string::npos) << result.err;
    // A store opened anew shows what the file holds. The fallback is 0, so a lost chapter would
    // not pass for the 2 saved at the start.
    EXPECT_EQ(engine::PreferenceStore(StoreFile()).GetInt("Chapter", 0), 2);
}

TEST_F(SimSaveTest, ASecondGameOnTheFolderIsTurnedAwayUnlessItPlaysWithoutSaving) {
    SaveChapter(3);
    // The lock belongs to the test itself and lives until the test ends, so both runs below meet a
    // folder in use.
    const engine::DataFolderLock firstGame(SaveDir());
    ASSERT_TRUE(firstGame.IsHeld());

    const SimResult refused = RunSim(SaveDir(), "--frames 10 --json");
    EXPECT_EQ(refused.exitCode, 6);
    // A refused run prints no report at all, so a script reading standard output never takes it
    // for a game that was played.
    EXPECT_TRUE(refused.out.empty()) << refused.out;
    EXPECT_NE(refused.err.find("'" + SaveDir().string() + "' is in use by another game"), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--no-save"), std::string::npos) << refused.err;

    // The folder is still locked here. Playing without saving counts as success with exit code 0,
    // unlike the failed write above that ends with 5, though both report "saved" as false. The
    // saved chapter is still read.
    const SimResult unsaved = RunSim(SaveDir(), "--frames 10 --json --no-save");
    EXPECT_EQ(unsaved.exitCode, 0) << unsaved.err;
    const nlohmann::json summary = nlohmann::json::parse(unsaved.out);
    EXPECT_EQ(summary["saved"], false);
    EXPECT_EQ(summary["saved_chapter"], 3);
}

} // namespace
