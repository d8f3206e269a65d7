/*
 * Exercises a preference store kept in an SQLite file: values and their kinds, deletion, flushing,
 * damaged or unusable files, and the choice of folder. Most tests follow one path: change a store,
 * let it close at the end of a block, then open a second store on the same file, so that what is
 * read came from disk and not from memory. Damage is made by writing raw bytes or running SQL
 * behind the store's back. The fixture gives each test a folder of its own, and the helpers that
 * set, compare and check values in memory are shared between the groups.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty file, so where that
// difference matters the tests check existence separately.
std::string ReadBytes(const fs::path& _File) {
    std::ifstream in(_File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// this returns. The parent folder must exist already, since a failed open goes unnoticed here.
void WriteBytes(const fs::path& _File, const std::string& _Bytes) {
    std::ofstream(_File, std::ios::binary | std::ios::trunc) << _Bytes;
}

// Permission bits do not hold back the superuser, so the cases built on them cannot be shown then.
bool PermissionsAreEnforced() {
    // The effective user decides, because that is the one the kernel checks file access against.
    return geteuid() != 0;
}

// A folder of its own for each test, removed with everything in it afterwards.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
        // string and afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "tidewake-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            // An exception in SetUp fails the test and keeps its body from running, so no test
            // works with an empty root path.
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        m_Root = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        // A folder made read-only by a test must be writable again to be removed.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Root, ignored)) {
            // The iterator enters a folder only on the step after yielding it, so the owner's
            // rights are back before the contents are listed.
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        // Cleanup trouble is left in the error code, so that a leftover folder does not fail a
        // test that passed.
        fs::remove_all(m_Root, ignored);
    }

    const fs::path& Root() const { return m_Root; }
    // The "prefs" folder is not made by SetUp. A store creates it when it opens, while tests that
    // put down their own file first must create it themselves.
    fs::path StoreFile() const { return m_Root / "prefs" / c_PreferenceFileName; }

    // Files beside the store file whose names start with the moved-aside prefix.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        // The prefix also matches a journal moved aside with its store file, so one damaged store
        // can account for two entries.
        const std::string prefix = StoreFile().filename().string() + ".damaged-";
        // This throws if the folder is missing, so a store or the test itself must have created it
        // before the call.
        for (const fs::directory_entry& entry : fs::directory_iterator(StoreFile().parent_path())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        // Directory order is unspecified. Sorting makes it repeatable and puts a moved store file
        // right before its journal, whose name is the same with a suffix added.
        std::sort(found.begin(), found.end());
        return found;
    }

private:
    fs::path m_Root;
};

// ---------------------------------------------------------------------------------------------------
// A fresh store

TEST_F(PreferenceStoreTest, AFreshFileGivesTheDefaultsAndIsCreatedWithItsFolders) {
    const fs::path file = Root() / "a" / "b" / "c" / c_PreferenceFileName;
    const PreferenceStore store(file);

    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.DamageReport(), std::nullopt);
    // The file is there after opening alone, with nothing set and no flush asked for.
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_FALSE(store.HasKey("Chapter"));
    EXPECT_EQ(store.GetInt("Chapter", 0), 0);
    // A second default for the same missing key shows that the first read did not store its 0.
    EXPECT_EQ(store.GetInt("Chapter", -7), -7);
    EXPECT_EQ(store.GetFloat("SkillTree_Damage", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("AllyUnit_0", "none"), "none");
    // Reading defaults must not count as a change, or a store that was only looked at would have
    // something to write.
    EXPECT_FALSE(store.HasPendingChanges());
}

// ---------------------------------------------------------------------------------------------------
// Values

struct RoundTripCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    std::string name;
    PreferenceValue value;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RoundTripCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

// Reads `_Key` as the kind of `_Expected`, with a default of that kind that differs from the value, and
// compares floats bit for bit.
void ExpectStored(const PreferenceStore& _Store, const std::string& _Key, const PreferenceValue& _Expected) {
    EXPECT_TRUE(_Store.HasKey(_Key));
    if (const int* integer = std::get_if<int>(&_Expected)) {
        // The default has to differ from the expected value, or a lost value would pass. For an
        // expected 1 it is 2, for anything else 1.
        EXPECT_EQ(_Store.GetInt(_Key, *integer == 1 ? 2 : 1), *integer);
    } else if (const float* real = std::get_if<float>(&_Expected)) {
        const float read = _Store.GetFloat(_Key, *real == 1.0f ? 2.0f : 1.0f);
        // NaN compares unequal even to itself, so only its being NaN is checked, not its bits. The
        // default is 1.0 in that case, so a NaN can only come from the store.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(read)) << read;
        } else {
            // Comparing the bits tells -0.0 from 0.0, which == treats as equal, and allows no
            // rounding in the last digit.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*real))
                << read << " instead of " << *real;
        }
    } else {
        const std::string& text = std::get<std::string>(_Expected);
        // Appending to the text gives a default that differs from it even when the text is empty.
        EXPECT_EQ(_Store.GetString(_Key, text + "(default)"), text);
    }
}

// The kind held by the variant picks the setter, so one table of cases can drive all three.
// ExpectStored is its counterpart for reading.
void Set(PreferenceStore& _Store, const std::string& _Key, const PreferenceValue& _Value) {
    if (const int* integer = std::get_if<int>(&_Value)) {
        _Store.SetInt(_Key, *integer);
    } else if (const float* real = std::get_if<float>(&_Value)) {
        _Store.SetFloat(_Key, *real);
    } else {
        _Store.SetString(_Key, std::get<std::string>(_Value));
    }
}

// Joins the folder fixture with a parameter, so every case starts with an empty folder and no
// store file.
class PreferenceRoundTripTest : public PreferenceStoreTest,
                                public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PreferenceRoundTripTest, AValueReadsBackExactlyBeforeTheFlushAndAfterReopening) {
    const RoundTripCase& testCase = GetParam();
    {
        PreferenceStore store(StoreFile());
        Set(store, "key", testCase.value);
        // The first check reads a pending value and the next one a flushed value, both through the
        // same store.
        ExpectStored(store, "key", testCase.value);
        EXPECT_TRUE(store.Flush());
        ExpectStored(store, "key", testCase.value);
    }
    // The first store is closed by the block above, so this one has to get the value and its kind
    // from the file.
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    ExpectStored(reopened, "key", testCase.value);
}

// The cases sit where a conversion could lose something. 0.05f and 0.1f have no exact binary form,
// and SQLite turns a NaN stored as a real number into NULL. The text with a zero byte needs its
// length of 12 (6 + 1 + 5), as it would otherwise end after "before". The long text of 200000
// bytes cannot fit in a single 4096-byte page.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, PreferenceRoundTripTest,
    ::testing::Values(RoundTripCase{"IntZero", 0}, RoundTripCase{"IntNegative", -1},
                      RoundTripCase{"IntMin", INT_MIN}, RoundTripCase{"IntMax", INT_MAX},
                      RoundTripCase{"FloatFivePercent", 0.05f}, RoundTripCase{"FloatTenth", 0.1f},
                      RoundTripCase{"FloatNegativeZero", -0.0f}, RoundTripCase{"FloatWhole", 3.0f},
                      RoundTripCase{"FloatSmallestSubnormal", std::numeric_limits<float>::denorm_min()},
                      RoundTripCase{"FloatLargest", std::numeric_limits<float>::max()},
                      RoundTripCase{"FloatInfinity", std::numeric_limits<float>::infinity()},
                      RoundTripCase{"FloatMinusInfinity", -std::numeric_limits<float>::infinity()},
                      RoundTripCase{"FloatNaN", std::numeric_limits<float>::quiet_NaN()},
                      RoundTripCase{"TextEmpty", std::string()},
                      RoundTripCase{"TextWord", std::string("archer")},
                      RoundTripCase{"TextQuotesAndSql", std::string("it's'); DROP TABLE preferences; --")},
                      RoundTripCase{"TextUnicodeAndNewlines",
                                    std::string("Flo\xC3\x9F\n\xF0\x9F\x90\x9F\tend")},
                      RoundTripCase{"TextWithZeroByte", std::string("before\0after", 12)},
                      RoundTripCase{"TextLong", std::string(200000, 'x')}),
    [](const ::testing::TestParamInfo<RoundTripCase>& _Info) { return _Info.param.name; });

TEST_F(PreferenceStoreTest, KeysAreKeptByteForByteAndNeverRunAsSql) {
    // Each key is a near miss of another or looks like SQL, a parameter or a wildcard. The last
    // two catch a key cut at its zero byte: "a\0b" would become "a", and the later write of 111
    // would replace its 110.
    const std::vector<std::string> keys = {"",
                                           "Chapter",
                                           "chapter",
                                           "Chapter ",
                                           "AllyUnit_archer_Unlock",
                                           "x'; DROP TABLE preferences; --",
                                           "\"; DELETE FROM preferences; --",
                                           "?1",
                                           "%_*",
                                           "K\xC3\xA4pt\xE2\x80\x99n",
                                           std::string("a\0b", 3),
                                           "a"};
    {
        PreferenceStore store(StoreFile());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // A value of its own for each key shows when two keys were merged, and starting at 100
            // keeps every value clear of the default -1.
            store.SetInt(keys[i], static_cast<int>(i) + 100);
        }
        EXPECT_TRUE(store.Flush());
    }
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    }
    // Neither spelling was set. A match would mean that letter case or trailing blanks are ignored
    // when keys are compared.
    EXPECT_FALSE(reopened.HasKey("CHAPTER"));
    EXPECT_FALSE(reopened.HasKey("Chapter  "));
}

TEST_F(PreferenceStoreTest, AReadOfAnotherKindGivesTheDefault) {
    // The text "12" and the number 12 are both present to show that no kind is converted into
    // another, not even where the text would parse.
    const std::vector<PreferenceValue> stored = {12, 0.5f, std::string("12")};
    {
        PreferenceStore store(StoreFile());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            Set(store, "key" + std::to_string(i), stored[i]);
        }
        store.Flush();
    }
    const PreferenceStore store(StoreFile());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        SCOPED_TRACE(key);
        EXPECT_TRUE(store.HasKey(key));
        // The value's own kind is left out and the other two are read. For the integer 12,
        // GetFloat has to give -3.5 and GetString "default".
        if (!std::holds_alternative<int>(stored[i])) {
            EXPECT_EQ(store.GetInt(key, -3), -3);
        }
        if (!std::holds_alternative<float>(stored[i])) {
            EXPECT_EQ(store.GetFloat(key, -3.5f), -3.5f);
        }
        if (!std::holds_alternative<std::string>(stored[i])) {
            EXPECT_EQ(store.GetString(key, "default"), "default");
        }
    }
}

TEST_F(PreferenceStoreTest, SettingAKeyReplacesItsValueAndKind) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("slot", 4);
        store.Flush();
        // The key is already in the file as an integer, so the pending text has to hide both the
        // old value and the old kind.
        store.SetString("slot", "archer");
        EXPECT_EQ(store.GetInt("slot", -1), -1);
        EXPECT_EQ(store.GetString("slot", ""), "archer");
        store.SetFloat("slot", 1.5f);
        // Two writes to one key without a flush between them: the later one counts, and the
        // destructor saves it.
        store.SetFloat("slot", 2.5f);
    }
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetFloat("slot", 0.0f), 2.5f);
    EXPECT_EQ(reopened.GetString("slot", "none"), "none");
    EXPECT_EQ(reopened.GetInt("slot", -1), -1);
}

// ---------------------------------------------------------------------------------------------------
// Deleting

TEST_F(PreferenceStoreTest, DeletingShowsAtOnceForFlushedAndPendingKeys) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("flushed", 1);
        store.SetInt("other", 2);
        store.Flush();

        store.SetString("pending", "yes");
        EXPECT_TRUE(store.HasKey("pending"));
        // This key exists only as a pending change, whereas the next one is already in the file.
        // Both must look gone before any flush.
        store.DeleteKey("pending");
        store.DeleteKey("flushed");
        store.DeleteKey("never-set");
        EXPECT_FALSE(store.HasKey("pending"));
        EXPECT_FALSE(store.HasKey("flushed"));
        EXPECT_FALSE(store.HasKey("never-set"));
        EXPECT_EQ(store.GetInt("flushed", -1), -1);
        EXPECT_EQ(store.GetString("pending", "gone"), "gone");
        EXPECT_TRUE(store.HasKey("other"));
        // Removing "flushed" is itself a change that the file does not have yet.
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPendingChanges());
    }
    const PreferenceStore reopened(StoreFile());
    EXPECT_FALSE(reopened.HasKey("flushed"));
    EXPECT_FALSE(reopened.HasKey("pending"));
    EXPECT_EQ(reopened.GetInt("other", 0), 2);
}

TEST_F(PreferenceStoreTest, DeleteAllClearsFlushedAndPendingKeysButKeepsLaterWrites) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("flushed", 1);
        store.Flush();
        store.SetInt("pending", 2);
        // Has to cover both the row in the file and the change that is still pending.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("flushed"));
        EXPECT_FALSE(store.HasKey("pending"));

        store.SetInt("after", 3);
        store.DeleteKey("after");
        // Order after DeleteAll matters: set, delete, set must end with 4, while "deleted-after"
        // ends with a delete and must stay away. Merging the changes without regard to their order
        // would get one of them wrong.
        store.SetInt("after", 4);
        store.SetInt("deleted-after", 5);
        store.DeleteKey("deleted-after");
        EXPECT_TRUE(store.Flush());
    }
    const PreferenceStore reopened(StoreFile());
    EXPECT_FALSE(reopened.HasKey("flushed"));
    EXPECT_FALSE(reopened.HasKey("pending"));
    EXPECT_FALSE(reopened.HasKey("deleted-after"));
    EXPECT_EQ(reopened.GetInt("after", 0), 4);
}

// ---------------------------------------------------------------------------------------------------
// Flushing and process ends

TEST_F(PreferenceStoreTest, TheDestructorFlushes) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("Chapter", 3);
        store.SetString("AllyUnit_0", "archer");
    }
    // No flush was called above, so these values can only have been written when the first store
    // was destroyed.
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 3);
    EXPECT_EQ(reopened.GetString("AllyUnit_0", ""), "archer");
}

// Neither end runs destructors or exit handlers, so the store gets no chance to flush by itself.
enum class ChildEnd { ExitWithoutCleanup, KilledBySignal };

struct ChildEndCase {
    std::string name;
    ChildEnd end;
};

void PrintTo(const ChildEndCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class PreferenceProcessEndTest : public PreferenceStoreTest,
                                 public ::testing::WithParamInterface<ChildEndCase> {};

TEST_P(PreferenceProcessEndTest, OnlyFlushedChangesOutliveAProcessThatDiesWithoutCleanup) {
    {
        // This store is closed before the fork, because an SQLite connection must not be carried
        // into a child process.
        PreferenceStore store(StoreFile());
        store.SetInt("Chapter", 1);
        store.SetString("AllyUnit_0", "archer");
    }

    const ChildEnd end = GetParam().end;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child never returns into the test framework. Its store is never destroyed: the process
        // ends as a crash or a kill would end it.
        auto store = std::make_unique<PreferenceStore>(StoreFile());
        // 50 is flushed and has to survive. Everything after the flush is only pending in the
        // child and has to vanish with it, the DeleteAll included.
        store->SetInt("SoftCurrency", 50);
        const bool flushed = store->Flush();
        store->SetInt("SoftCurrency", 75);
        store->SetInt("Chapter", 2);
        store->SetFloat("SkillTree_Damage", 0.05f);
        store->DeleteAll();
        store->SetString("AllyUnit_1", "mage");
        const bool pendingAsExpected = store->HasPendingChanges() && !store->HasKey("Chapter");
        store.release(); // never destroyed, on purpose
        if (!flushed || !pendingAsExpected) {
            // A failed expectation in the child would not reach the parent's results, so the exit
            // code carries it. The parent accepts only 0 or the expected signal.
            _exit(3);
        }
        if (end == ChildEnd::KilledBySignal) {
            // SIGKILL cannot be caught, so nothing in the child can react to it.
            raise(SIGKILL);
        }
        // Unlike exit, _exit skips the exit handlers and the stream buffers copied from the
        // parent.
        _exit(0);
    }

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (end == ChildEnd::KilledBySignal) {
        // Checking how the child ended comes first, because the file proves nothing if the child
        // failed before its flush.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    // 75 here would mean that a pending write got out. A missing "Chapter" below would mean the
    // same for the pending DeleteAll.
    EXPECT_EQ(reopened.GetInt("SoftCurrency", 0), 50);
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 1);
    EXPECT_EQ(reopened.GetString("AllyUnit_0", ""), "archer");
    EXPECT_FALSE(reopened.HasKey("SkillTree_Damage"));
    EXPECT_FALSE(reopened.HasKey("AllyUnit_1"));
}

INSTANTIATE_TEST_SUITE_P(BothEnds, PreferenceProcessEndTest,
                         ::testing::Values(ChildEndCase{"ExitWithoutCleanup", ChildEnd::ExitWithoutCleanup},
                                           ChildEndCase{"KilledBySignal", ChildEnd::KilledBySignal}),
                         [](const ::testing::TestParamInfo<ChildEndCase>& _Info) {
                             return _Info.param.name;
                         });

// Another connection to the same file, holding a lock for as long as it lives.
class LockHolder {
public:
    LockHolder(const fs::path& _File, const char* _Begin) {
        m_Connection.Open(_File, false);
        // A constructor cannot return the result, so it is kept for IsLocked. Tests must assert
        // it, as without the lock they would check nothing.
        m_Locked = m_Connection.Execute(_Begin);
    }
    // Ends the transaction and so frees the lock. Members are destroyed after this body, so the
    // connection is still open here.
    ~LockHolder() { m_Connection.Execute("ROLLBACK"); }
    // A copy would send a second ROLLBACK for the same transaction.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool IsLocked() const { return m_Locked; }

private:
    SqliteConnection m_Connection;
    bool m_Locked = false;
};

TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheChangesPendingAndTheFileAsItWas) {
    PreferenceStore store(StoreFile());
    store.SetInt("Chapter", 1);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Chapter", 2);
    store.SetInt("SoftCurrency", 10);
    {
        // Another writer holds the file: the flush cannot start its transaction.
        const LockHolder writer(StoreFile(), "BEGIN IMMEDIATE");
        ASSERT_TRUE(writer.IsLocked());
        EXPECT_FALSE(store.Flush());
        ASSERT_TRUE(store.FlushError().has_value());
        // The message has to name the file, so that the reader knows which store was not saved.
        EXPECT_NE(store.FlushError()->find(StoreFile().string()), std::string::npos) << *store.FlushError();
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetInt("Chapter", 0), 2);
    }
    // The lock is gone by now. A store opened just for this line still finds the 1 from the first
    // flush.
    EXPECT_EQ(PreferenceStore(StoreFile()).GetInt("Chapter", 0), 1);

    // Nothing is set again before this flush, so it can succeed only with the changes kept from
    // the failed one.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushError(), std::nullopt);
    EXPECT_FALSE(store.HasPendingChanges());
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 2);
    EXPECT_EQ(reopened.GetInt("SoftCurrency", 0), 10);
}

// ---------------------------------------------------------------------------------------------------
// Damaged files

void RunSql(const fs::path& _File, const char* _Sql) {
    // A failed ASSERT returns from this helper alone and the calling test goes on, although it is
    // marked as failed.
    SqliteConnection connection;
    ASSERT_TRUE(connection.Open(_File, true)) << connection.LastError().message;
    ASSERT_TRUE(connection.Execute(_Sql)) << connection.LastError().message;
}

// A store file with enough rows to fill several pages, whose second page (the table's root) is then
// overwritten: the file still starts like an SQLite database but its table no longer reads.
void WriteScrambledStore(const fs::path& _File) {
    {
        PreferenceStore store(_File);
        for (int i = 0; i < 200; ++i) {
            // 200 values of 100 bytes make 20000 bytes, more than the three pages (12288 bytes)
            // demanded below.
            store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    std::string bytes = ReadBytes(_File);
    constexpr std::size_t c_PageSize = 4096;
    ASSERT_GT(bytes.size(), 3 * c_PageSize);
    // Only bytes 4096 to 8191 change. The first page, with the header that marks an SQLite
    // database, stays whole, so the damage does not show from the start of the file.
    for (std::size_t i = c_PageSize; i < 2 * c_PageSize; ++i) {
        // The pattern starts with 0xA5, which is not a valid type for an SQLite table page.
        bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
    }
    WriteBytes(_File, bytes);
}

struct DamageCase {
    std::string name;
    // Called with a path whose folder exists but which holds no file yet, and must leave one
    // there.
    std::function<void(const fs::path&)> damage;
};

void PrintTo(const DamageCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class PreferenceDamageTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PreferenceDamageTest, IsReportedKeptAsideByteForByteAndReplacedByAFreshStore) {
    fs::create_directories(StoreFile().parent_path());
    GetParam().damage(StoreFile());
    ASSERT_TRUE(fs::exists(StoreFile()));
    // Taken before any store opens the file, as the reference for the copy kept aside.
    const std::string damagedBytes = ReadBytes(StoreFile());

    {
        PreferenceStore store(StoreFile());
        EXPECT_TRUE(store.IsPersistent());
        // Looked for while the store is still open: the move belongs to opening, not to a later
        // flush.
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside.front()), damagedBytes);

        ASSERT_TRUE(store.DamageReport().has_value());
        const std::string& report = *store.DamageReport();
        // Both paths must be in the report, quoted, so that a player can find the old file again.
        EXPECT_NE(report.find("'" + StoreFile().string() + "'"), std::string::npos) << report;
        EXPECT_NE(report.find("'" + aside.front().string() + "'"), std::string::npos) << report;

        EXPECT_FALSE(store.HasKey("Chapter"));
        store.SetInt("Chapter", 5);
        EXPECT_TRUE(store.Flush());
    }
    const PreferenceStore reopened(StoreFile());
    // The damage is reported by the store that met it. The replacement opens clean, and the count
    // below shows that nothing more was moved.
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 5);
    EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDamage, PreferenceDamageTest,
    ::testing::Values(DamageCase{"EmptyFile",
                                 [](const fs::path& _File) {
                                     // SQLite itself takes an empty file for a new database, so
                                     // the store has to recognise this case on its own.
                                     WriteBytes(_File, "");
                                 }},
                      DamageCase{"GarbageBytes",
                                 [](const fs::path& _File) {
                                     WriteBytes(_File, std::string("\x01garbage\xff not a database"));
                                 }},
                      DamageCase{"AnotherProgramsDatabase",
                                 [](const fs::path& _File) {
                                     // A healthy database, but without the preferences table. It
                                     // must be kept and not have a table added to it.
                                     RunSql(_File, "CREATE TABLE scores (player TEXT, points INTEGER)");
                                 }},
                      DamageCase{"AnotherSchemaVersion",
                                 [](const fs::path& _File) {
                                     { PreferenceStore store(_File); }
                                     // The tables are the store's own and only the version number
                                     // differs, so the number has to be checked as well.
                                     RunSql(_File, "PRAGMA user_version = 7");
                                 }},
                      DamageCase{
                          "TableWithOtherColumns",
                          [](const fs::path& _File) {
                              // The reverse case: version 1 is a number the store accepts for
                              // older files, so the columns have to be checked too.
                              RunSql(_File,
                                     "CREATE TABLE preferences (name TEXT, value); PRAGMA user_version = 1");
                          }},
                      DamageCase{"ScrambledPage", WriteScrambledStore}),
    [](const ::testing::TestParamInfo<DamageCase>& _Info) { return _Info.param.name; });

TEST_F(PreferenceStoreTest, AJournalBesideADamagedFileMovesWithIt) {
    // SQLite would play a journal left under the old name back into the fresh file.
    fs::create_directories(StoreFile().parent_path());
    WriteBytes(StoreFile(), "not a database at all");
    fs::path journal = StoreFile();
    // += adds the suffix to the file name itself, where / would make a path below it. SQLite looks
    // for the journal under exactly this name.
    journal += "-journal";
    WriteBytes(journal, "old journal");

    const PreferenceStore store(StoreFile());
    EXPECT_TRUE(store.IsPersistent());
    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    fs::path asideJournal = aside.front();
    asideJournal += "-journal";
    // The moved journal has to follow the new name of its database, so that the two still belong
    // together.
    EXPECT_EQ(aside.back(), asideJournal);
    EXPECT_EQ(ReadBytes(asideJournal), "old journal");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(PreferenceStoreTest, ADamagedFileNeverReplacesOneMovedAsideBefore) {
    fs::create_directories(StoreFile().parent_path());
    WriteBytes(StoreFile(), "first damage");
    { const PreferenceStore store(StoreFile()); }
    // Overwrites the fresh store left by the first round, so the same path is damaged for a second
    // time.
    WriteBytes(StoreFile(), "second damage");
    const PreferenceStore store(StoreFile());

    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // Which of the two names sorts first is not relied on, so the contents are sorted and compared
    // as a set.
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// ---------------------------------------------------------------------------------------------------
// Files that cannot be used

// The store works in memory, says why, and writes nothing.
void ExpectWorksInMemory(PreferenceStore& _Store, const fs::path& _NamedInReport) {
    // This helper overwrites "Chapter" and "AllyUnit_0", so callers must check values read from
    // the file before calling it.
    EXPECT_FALSE(_Store.IsPersistent());
    ASSERT_TRUE(_Store.DamageReport().has_value());
    EXPECT_NE(_Store.DamageReport()->find(_NamedInReport.string()), std::string::npos)
        << *_Store.DamageReport();
    EXPECT_NE(_Store.DamageReport()->find("memory"), std::string::npos) << *_Store.DamageReport();

    _Store.SetInt("Chapter", 2);
    _Store.SetFloat("SkillTree_Damage", 0.05f);
    _Store.SetString("AllyUnit_0", "archer");
    _Store.DeleteKey("AllyUnit_0");
    EXPECT_EQ(_Store.GetInt("Chapter", 0), 2);
    EXPECT_EQ(_Store.GetFloat("SkillTree_Damage", 0.0f), 0.05f);
    EXPECT_FALSE(_Store.HasKey("AllyUnit_0"));
    // Flush must admit that nothing was saved, yet the values stay readable for the rest of the
    // run.
    EXPECT_FALSE(_Store.Flush());
    EXPECT_TRUE(_Store.FlushError().has_value());
    EXPECT_EQ(_Store.GetInt("Chapter", 0), 2);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedLeavesTheStoreInMemory) {
    // A plain file where the folder should be stops even the superuser.
    WriteBytes(Root() / "occupied", "a file, not a folder");
    const fs::path file = Root() / "occupied" / "tidewake" / c_PreferenceFileName;
    PreferenceStore store(file);
    // The report is expected to name the folder, as that is what could not be made.
    ExpectWorksInMemory(store, Root() / "occupied" / "tidewake");
    EXPECT_EQ(ReadBytes(Root() / "occupied"), "a file, not a folder");
}

TEST_F(PreferenceStoreTest, AFolderInPlaceOfTheFileIsNeitherUsedNorMovedAside) {
    // Creates a folder under the store file's own name, with something in it whose survival can be
    // checked.
    fs::create_directories(StoreFile() / "inside");
    PreferenceStore store(StoreFile());
    ExpectWorksInMemory(store, StoreFile());
    EXPECT_TRUE(fs::is_directory(StoreFile() / "inside"));
    EXPECT_TRUE(AsideFiles().empty());
}

// With the write-ahead log a writer of another process does not keep readers out: the store reads the
// file, and only its flush has to wait for the other writer.
TEST_F(PreferenceStoreTest, AFileLockedByAnotherProcessIsNotTakenForDamage) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("Chapter", 3);
    }
    const std::string bytes = ReadBytes(StoreFile());
    {
        // Declared before the store and so destroyed after it: the lock is still held when the
        // store's destructor runs, and the 2 set by the helper cannot reach the file.
        const LockHolder other(StoreFile(), "BEGIN EXCLUSIVE");
        ASSERT_TRUE(other.IsLocked());
        PreferenceStore store(StoreFile());
        ExpectWorksInMemory(store, StoreFile());
    }
    // A lock says nothing about the content. The file has to keep its name and its bytes, and then
    // open with the 3 and no report.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(ReadBytes(StoreFile()), bytes);
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 3);
}

TEST_F(PreferenceStoreTest, AFolderThatCannotBeWrittenLeavesTheStoreInMemory) {
    if (!PermissionsAreEnforced()) {
        GTEST_SKIP() << "permission bits do not hold back the superuser";
    }
    const fs::path folder = StoreFile().parent_path();
    fs::create_directories(folder);
    // Read and execute let the folder be listed and entered, but without the write right no file
    // can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    PreferenceStore store(StoreFile());
    ExpectWorksInMemory(store, StoreFile());
    EXPECT_FALSE(fs::exists(StoreFile()));
}

TEST_F(PreferenceStoreTest, AReadOnlyFileIsReadButLeftUnchanged) {
    if (!PermissionsAreEnforced()) {
        GTEST_SKIP() << "permission bits do not hold back the superuser";
    }
    {
        PreferenceStore store(StoreFile());
        store.SetInt("Chapter", 4);
        store.SetInt("SoftCurrency", 9);
    }
    const std::string bytes = ReadBytes(StoreFile());
    // Only the file loses its write right. The folder stays writable, so the file could be moved
    // aside, and the test shows that it is not.
    fs::permissions(StoreFile(), fs::perms::owner_read);
    {
        PreferenceStore store(StoreFile());
        // Being unable to save must not hide what the file holds, so the 9 has to be read although
        // the store works in memory.
        EXPECT_EQ(store.GetInt("SoftCurrency", 0), 9);
        ExpectWorksInMemory(store, StoreFile());
    }
    EXPECT_EQ(ReadBytes(StoreFile()), bytes);
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferenceStoreTest, ADamagedFileThatCannotBeMovedAsideIsLeftAsItIs) {
    if (!PermissionsAreEnforced()) {
        GTEST_SKIP() << "permission bits do not hold back the superuser";
    }
    const fs::path folder = StoreFile().parent_path();
    fs::create_directories(folder);
    WriteBytes(StoreFile(), "garbage that is no database");
    // Renaming a file needs the write right on its folder, not on the file, so this is what blocks
    // the move.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    {
        PreferenceStore store(StoreFile());
        ExpectWorksInMemory(store, StoreFile());
        // The damage must still be named and not be hidden behind the message about working in
        // memory.
        EXPECT_NE(store.DamageReport()->find("damaged"), std::string::npos) << *store.DamageReport();
    }
    // With no copy kept aside, overwriting the file would destroy the only one there is.
    EXPECT_EQ(ReadBytes(StoreFile()), "garbage that is no database");
    EXPECT_TRUE(AsideFiles().empty());
}

// ---------------------------------------------------------------------------------------------------
// Where the file lives

struct FolderCase {
    std::string name;
    std::string xdgDataHome;
    std::string home;
    fs::path expected;
};

void PrintTo(const FolderCase& _Case, std::ostream* _Out) {
    *_Out << _Case.name;
}

class PreferenceFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PreferenceFolderTest, FollowsTheDataHomeThenTheHomeFolder) {
    // The two variables are passed in as plain text, so the rules can be tested without touching
    // the environment.
    EXPECT_EQ(PreferenceFolderFor(GetParam().xdgDataHome, GetParam().home), GetParam().expected);
}

// An empty text stands for an unset variable. A relative data home such as "data" would depend on
// the working folder, so the home folder is used instead. With neither known the result is an
// empty path, not a guess.
INSTANTIATE_TEST_SUITE_P(Rules, PreferenceFolderTest,
                         ::testing::Values(FolderCase{"DataHomeWins", "/data", "/home/ann", "/data/tidewake"},
                                           FolderCase{"NoDataHome", "", "/home/ann",
                                                      "/home/ann/.local/share/tidewake"},
                                           FolderCase{"RelativeDataHomeIsIgnored", "data", "/home/ann",
                                                      "/home/ann/.local/share/tidewake"},
                                           FolderCase{"NeitherKnown", "", "", ""}),
                         [](const ::testing::TestParamInfo<FolderCase>& _Info) { return _Info.param.name; });

// Sets an environment variable for the lifetime of the object and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* _Name, const char* _Value) : m_Name(_Name) {
        if (const char* old = std::getenv(_Name)) {
            // Copied into a string, because the pointer from getenv may no longer be valid after
            // the setenv below.
            m_Old = old;
        }
        setenv(_Name, _Value, 1);
    }
    ~ScopedEnvironment() {
        // No old value means that the variable was unset, which is not the same as empty, so it is
        // removed and not set to "".
        if (m_Old) {
            setenv(m_Name, m_Old->c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object. The callers here pass
    // literals.
    const char* m_Name;
    std::optional<std::string> m_Old;
};

TEST(DefaultPreferenceFolderTest, ReadsTheEnvironment) {
    const ScopedEnvironment home("HOME", "/home/ann");
    {
        // Set in a block of its own, so the data home is put back before the second case sets it
        // to empty.
        const ScopedEnvironment dataHome("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultPreferenceFolder(), fs::path("/srv/data/tidewake"));
    }
    const ScopedEnvironment dataHome("XDG_DATA_HOME", "");
    EXPECT_EQ(DefaultPreferenceFolder(), fs::path("/home/ann/.local/share/tidewake"));
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------------------
// The checksum, older files, and a store that does not save

TEST_F(PreferenceStoreTest, AValueLostInsideTheFileIsReportedAndTheOthersKept) {
    {
        PreferenceStore store(StoreFile());
        // Two values, so that one can be lost while the other shows what is kept.
        store.SetInt("Chapter", 4);
        store.SetInt("SoftCurrency", 250);
    }
    // One byte of the key's name changes: the database still reads, but "Chapter" is gone.
    std::string bytes = ReadBytes(StoreFile());
    const std::size_t at = bytes.find("Chapter");
    ASSERT_NE(at, std::string::npos);
    // Index 6 is the last letter, so "Chapter" becomes "Chaptes". The length stays the same and
    // the key still sorts before "SoftCurrency", so the database structure remains intact and only
    // the checksum can tell.
    bytes[at + 6] = 's';
    WriteBytes(StoreFile(), bytes);

    {
        PreferenceStore store(StoreFile());
        ASSERT_TRUE(store.DamageReport().has_value());
        EXPECT_NE(store.DamageReport()->find("do not match their checksum"), std::string::npos)
            << *store.DamageReport();
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The file as it was found is kept aside, although the store goes on with the values that
        // still read.
        EXPECT_EQ(ReadBytes(aside.front()), bytes);
        EXPECT_FALSE(store.HasKey("Chapter"));
        // Unlike an unreadable file, this one does not lead to an empty store.
        EXPECT_EQ(store.GetInt("SoftCurrency", 0), 250);
        EXPECT_TRUE(store.IsPersistent());
    }
    // Told once: the checksum now matches what is left.
    EXPECT_EQ(PreferenceStore(StoreFile()).DamageReport(), std::nullopt);
}

TEST_F(PreferenceStoreTest, AFileWithoutTheChecksumIsUpgradedWithItsValues) {
    fs::create_directories(StoreFile().parent_path());
    // The older layout, marked as version 1: the preferences table alone, with the kind of each
    // value as a word.
    RunSql(StoreFile(), R"sql(
        CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;
        INSERT INTO preferences VALUES ('Chapter', 'int', 6);
        PRAGMA user_version = 1;)sql");
    {
        PreferenceStore store(StoreFile());
        EXPECT_EQ(store.DamageReport(), std::nullopt);
        EXPECT_EQ(store.GetInt("Chapter", 0), 6);
        // Changing a value after the upgrade and opening the file again shows that the upgraded
        // file also saves and passes its checks.
        store.SetInt("Chapter", 7);
    }
    const PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.DamageReport(), std::nullopt);
    EXPECT_EQ(reopened.GetInt("Chapter", 0), 7);
}

TEST_F(PreferenceStoreTest, SavingOffReadsTheFileAndNeverWritesIt) {
    {
        PreferenceStore store(StoreFile());
        store.SetInt("Chapter", 2);
    }
    // Taken once the writing store is closed, for comparison after the read-only one has been
    // destroyed as well.
    const std::string bytes = ReadBytes(StoreFile());
    {
        PreferenceStore store(StoreFile(), PreferenceStore::Access::ReadOnly);
        EXPECT_TRUE(store.IsSavingOff());
        EXPECT_EQ(store.GetInt("Chapter", 0), 2);
        // The change is accepted and readable in memory, but neither Flush nor the destructor may
        // carry it to the file.
        store.SetInt("Chapter", 9);
        EXPECT_EQ(store.GetInt("Chapter", 0), 9);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.IsSaved());
    }
    EXPECT_EQ(ReadBytes(StoreFile()), bytes);

    // Nor does it create a file, or move a damaged one aside.
    const fs::path missing = Root() / "other" / c_PreferenceFileName;
    { const PreferenceStore store(missing, PreferenceStore::Access::ReadOnly); }
    EXPECT_FALSE(fs::exists(missing));
    // An empty file counts as damage. It has to be reported here as well, but moving it aside
    // would already be a write.
    WriteBytes(StoreFile(), "");
    {
        const PreferenceStore store(StoreFile(), PreferenceStore::Access::ReadOnly);
        EXPECT_TRUE(store.DamageReport().has_value());
    }
    EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferenceStoreTest, TheSavedValuesAreReadFromTheFileNotFromWhatIsPending) {
    PreferenceStore store(StoreFile());
    store.SetInt("Chapter", 3);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Chapter", 4);
    EXPECT_FALSE(store.IsSaved());
    // Must come from the file: 3 is the flushed value, while the pending one is already 4.
    std::optional<PreferenceStore::Values> saved = store.ReadSavedValues();
    ASSERT_TRUE(saved.has_value());
    // at throws for a missing key and std::get for another kind, so a wrong result fails the test
    // either way.
    EXPECT_EQ(std::get<int>(saved->at("Chapter")), 3);
    ASSERT_TRUE(store.Flush());
    // Once the flush has gone through, the file and the store agree again, and reading the saved
    // values gives the 4.
    EXPECT_TRUE(store.IsSaved());
    saved = store.ReadSavedValues();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(std::get<int>(saved->at("Chapter")), 4);
}

} // namespace
} // namespace engine
