#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Version 1 kept the rows only; version 2 adds their checksum. A version 1 file is upgraded on opening.
constexpr std::int64_t c_SchemaVersion = 2;
constexpr std::int64_t c_RowsOnlyVersion = 1;

// Every SQLite database file starts with these 16 bytes, the last one being a zero.
constexpr std::string_view c_SqliteHeader{"SQLite format 3\0", 16};

// One row per key. The kind names how the value is read; the checks keep every row readable as its kind.
// A float is kept as the exact double of its value; a NaN, which SQLite keeps as NULL, reads back as NaN.
constexpr const char* c_CreateSchemaSql = R"sql(
    CREATE TABLE preferences (
        key TEXT PRIMARY KEY NOT NULL,
        kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),
        value CHECK ((kind = 'int' AND typeof(value) = 'integer'
                          AND value BETWEEN -2147483648 AND 2147483647)
                     OR (kind = 'float' AND typeof(value) IN ('real', 'null'))
                     OR (kind = 'text' AND typeof(value) = 'text'))
    ) WITHOUT ROWID;
)sql";

// The checksum of the rows, kept beside them and rewritten in the transaction of every flush, so that a
// row changed or lost inside the file (a flipped byte the database's own check does not see) is found.
constexpr const char* c_CreateDigestSql = R"sql(
    CREATE TABLE digest (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        row_count INTEGER NOT NULL,
        checksum INTEGER NOT NULL
    );
    PRAGMA user_version = 2;
)sql";
constexpr const char* c_WriteDigestSql =
    "INSERT INTO digest (id, row_count, checksum) VALUES (1, ?1, ?2) "
    "ON CONFLICT (id) DO UPDATE SET row_count = excluded.row_count, checksum = excluded.checksum";

constexpr const char* c_UpsertSql =
    "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* c_DeleteSql = "DELETE FROM preferences WHERE key = ?1";

// Files SQLite keeps beside a database while it writes; they belong to it and move with it.
constexpr std::array<std::string_view, 3> c_CompanionSuffixes = {"-journal", "-wal", "-shm"};

using ValueMap = std::map<std::string, PreferenceValue, std::less<>>;

std::string Quoted(const std::filesystem::path& _Path) {
    return fmt::format("'{}'", _Path.string());
}

enum class FileState {
    Missing,     // no file yet: a fresh installation
    Empty,       // a database without any table, never set up
    Healthy,     // our schema; its values were read
    Mismatched,  // our schema, but the rows do not match their checksum; the rows were read
    Damaged,     // an empty (0-byte) file, not a database, another schema, or a failed integrity check
    Unavailable, // could not be read now (locked, no permission, input/output error)
};

struct Inspection {
    FileState state = FileState::Missing;
    std::string reason;
    ValueMap values;
    // A version 1 file: sound, but without the checksum yet.
    bool needsChecksum = false;
};

// How many rows a store holds and their checksum.
struct Digest {
    std::int64_t rowCount = 0;
    std::int64_t checksum = 0;
    bool operator==(const Digest&) const = default;
};

// FNV-1a over 64 bits: cheap, and any changed byte changes it.
class Checksum {
public:
    void Add(std::string_view _Bytes) {
        for (const char c : _Bytes) {
            m_Value = (m_Value ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }
    std::int64_t Value() const { return static_cast<std::int64_t>(m_Value); }

private:
    std::uint64_t m_Value = 0xcbf29ce484222325ULL;
};

// The digest of the rows as they stand in the file, in key order, each value as stored (a real by its
// bits), so that a row that no longer reads as its kind changes it too.
std::optional<Digest> ComputeDigest(SqliteConnection& _Database) {
    SqliteStatement statement = _Database.Prepare("SELECT key, kind, value FROM preferences ORDER BY key");
    Digest digest;
    Checksum checksum;
    int result = statement.Step();
    for (; result == SQLITE_ROW; result = statement.Step()) {
        ++digest.rowCount;
        checksum.Add(statement.ColumnText(0));
        checksum.Add(std::string_view("\0", 1));
        checksum.Add(statement.ColumnText(1));
        checksum.Add(std::string_view("\0", 1));
        switch (statement.ColumnType(2)) {
        case SQLITE_INTEGER:
            checksum.Add("i" + std::to_string(statement.ColumnInt64(2)));
            break;
        case SQLITE_FLOAT:
            checksum.Add("r" + std::to_string(std::bit_cast<std::uint64_t>(statement.ColumnDouble(2))));
            break;
        case SQLITE_NULL:
            checksum.Add("n");
            break;
        default:
            checksum.Add("t" + statement.ColumnText(2));
            break;
        }
        checksum.Add(std::string_view("\x1e", 1));
    }
    if (!_Database.CheckStep(result)) {
        return std::nullopt;
    }
    digest.checksum = checksum.Value();
    return digest;
}

// The digest written at the last flush; nothing when the table holds no row or cannot be read.
std::optional<Digest> StoredDigest(SqliteConnection& _Database) {
    SqliteStatement statement = _Database.Prepare("SELECT row_count, checksum FROM digest WHERE id = 1");
    if (!statement.IsValid() || statement.Step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return Digest{statement.ColumnInt64(0), statement.ColumnInt64(1)};
}

// Writes the digest of the rows as they now stand; part of the caller's transaction.
bool WriteDigest(SqliteConnection& _Database) {
    const std::optional<Digest> digest = ComputeDigest(_Database);
    SqliteStatement statement = _Database.Prepare(c_WriteDigestSql);
    if (!digest || !statement.IsValid()) {
        return false;
    }
    statement.BindInt64(1, digest->rowCount);
    statement.BindInt64(2, digest->checksum);
    return _Database.CheckStep(statement.Step());
}

Inspection Failed(const SqliteError& _Error) {
    const int primaryCode = _Error.code & 0xff;
    const bool damaged = primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT;
    return {damaged ? FileState::Damaged : FileState::Unavailable, _Error.message, {}};
}

Inspection Damaged(std::string _Reason) {
    return {FileState::Damaged, std::move(_Reason), {}};
}

// The single integer a query such as "PRAGMA user_version" gives.
std::optional<std::int64_t> QueryInteger(SqliteConnection& _Database, const char* _Sql) {
    SqliteStatement statement = _Database.Prepare(_Sql);
    const int result = statement.Step();
    if (!_Database.CheckStep(result) || result != SQLITE_ROW) {
        return std::nullopt;
    }
    return statement.ColumnInt64(0);
}

// Nothing when the check passes, else its first finding. Also fails on a file that is no database.
std::optional<Inspection> CheckIntegrity(SqliteConnection& _Database) {
    SqliteStatement statement = _Database.Prepare("PRAGMA integrity_check");
    if (!statement.IsValid()) {
        return Failed(_Database.LastError());
    }
    const int result = statement.Step();
    if (!_Database.CheckStep(result)) {
        return Failed(_Database.LastError());
    }
    std::string finding = result == SQLITE_ROW ? statement.ColumnText(0) : "no result";
    std::replace(finding.begin(), finding.end(), '\n', ' '); // one line for the log
    if (finding != "ok") {
        return Damaged("the integrity check failed: " + finding);
    }
    return std::nullopt;
}

bool HasExpectedColumns(SqliteConnection& _Database) {
    SqliteStatement statement =
        _Database.Prepare("SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid");
    const std::array<std::pair<std::string_view, std::int64_t>, 3> expected = {
        {{"key", 1}, {"kind", 0}, {"value", 0}}};
    std::size_t column = 0;
    int result = statement.Step();
    for (; result == SQLITE_ROW; result = statement.Step(), ++column) {
        if (column >= expected.size() || statement.ColumnText(0) != expected[column].first ||
            statement.ColumnInt64(1) != expected[column].second) {
            return false;
        }
    }
    return _Database.CheckStep(result) && column == expected.size();
}

// One stored row as a value; nothing when the row does not fit its kind (a file written by hand).
std::optional<PreferenceValue> DecodeValue(const std::string& _Kind, const SqliteStatement& _Row,
                                           int _Column) {
    const int type = _Row.ColumnType(_Column);
    if (_Kind == "int" && type == SQLITE_INTEGER) {
        const std::int64_t value = _Row.ColumnInt64(_Column);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
    } else if (_Kind == "float" && type == SQLITE_FLOAT) {
        return static_cast<float>(_Row.ColumnDouble(_Column));
    } else if (_Kind == "float" && type == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    } else if (_Kind == "text" && type == SQLITE_TEXT) {
        return _Row.ColumnText(_Column);
    }
    return std::nullopt;
}

void BindValue(SqliteStatement& _Statement, const PreferenceValue& _Value) {
    if (const int* integer = std::get_if<int>(&_Value)) {
        _Statement.BindText(2, "int");
        _Statement.BindInt64(3, *integer);
    } else if (const float* real = std::get_if<float>(&_Value)) {
        _Statement.BindText(2, "float");
        _Statement.BindDouble(3, static_cast<double>(*real));
    } else {
        _Statement.BindText(2, "text");
        _Statement.BindText(3, std::get<std::string>(_Value));
    }
}

Inspection ReadValues(SqliteConnection& _Database) {
    SqliteStatement statement = _Database.Prepare("SELECT key, kind, value FROM preferences");
    Inspection inspection{FileState::Healthy, {}, {}};
    int result = statement.Step();
    for (; result == SQLITE_ROW; result = statement.Step()) {
        if (std::optional<PreferenceValue> value = DecodeValue(statement.ColumnText(1), statement, 2)) {
            inspection.values.insert_or_assign(statement.ColumnText(0), std::move(*value));
        }
    }
    if (!_Database.CheckStep(result)) {
        return Failed(_Database.LastError());
    }
    return inspection;
}

// Looks at the first bytes before SQLite does: SQLite would already act on a file that is no database
// (it deletes a journal beside it that it cannot read), and a damaged file is to stay as it was.
std::optional<Inspection> CheckHeader(const std::filesystem::path& _File) {
    std::ifstream in(_File, std::ios::binary);
    if (!in) {
        return Inspection{FileState::Unavailable, "it cannot be opened for reading", {}};
    }
    std::array<char, c_SqliteHeader.size()> header{};
    in.read(header.data(), header.size());
    const std::streamsize read = in.gcount();
    if (read == 0 && in.eof()) {
        // A fresh installation has no file, and a store is set up before it takes its name, so an empty
        // file is one whose content was lost (a disk that filled up, a copy cut short).
        return Damaged("it is empty (0 bytes)");
    }
    if (in.bad()) {
        return Inspection{FileState::Unavailable, "it cannot be read", {}};
    }
    if (std::string_view(header.data(), static_cast<std::size_t>(read)) != c_SqliteHeader) {
        return Damaged("it is not an SQLite database");
    }
    return std::nullopt;
}

// Compares the rows with the checksum written at the last flush.
Inspection CheckDigest(SqliteConnection& _Database, Inspection _Read) {
    const std::optional<Digest> actual = ComputeDigest(_Database);
    if (!actual) {
        return Failed(_Database.LastError());
    }
    const std::optional<Digest> stored = StoredDigest(_Database);
    if (stored == actual) {
        return _Read;
    }
    _Read.state = FileState::Mismatched;
    _Read.reason = stored ? "its rows do not match their checksum (" + std::to_string(actual->rowCount) +
                                " rows, " + std::to_string(stored->rowCount) +
                                " written): a value in it was changed or lost"
                          : "its checksum is missing";
    return _Read;
}

// Tries, in a transaction that is then rolled back, the writes a flush makes: a row of each kind and the
// checksum. A file whose own tables refuse them (a check or a type changed inside the file) would take
// the player's progress and then fail every flush, so it counts as damaged.
std::optional<Inspection> ProbeWrites(SqliteConnection& _Database, bool _WithChecksum) {
    if (_Database.IsReadOnly()) {
        return std::nullopt; // told apart by the caller, which keeps the values readable
    }
    bool written = _Database.Execute("BEGIN IMMEDIATE");
    SqliteStatement upsert = _Database.Prepare(c_UpsertSql);
    const std::array<PreferenceValue, 3> probes = {0, 0.f, std::string()};
    for (std::size_t index = 0; written && index < probes.size(); ++index) {
        upsert.Reset();
        upsert.BindText(1, "\x01write probe " + std::to_string(index));
        BindValue(upsert, probes[index]);
        written = upsert.IsValid() && _Database.CheckStep(upsert.Step());
    }
    written = written && (!_WithChecksum || WriteDigest(_Database));
    const SqliteError error = _Database.LastError();
    _Database.Execute("ROLLBACK");
    if (written) {
        return std::nullopt;
    }
    const int primaryCode = error.code & 0xff;
    if (primaryCode == SQLITE_CONSTRAINT || primaryCode == SQLITE_ERROR || primaryCode == SQLITE_MISMATCH) {
        return Damaged("its tables refuse the game's values: " + error.message);
    }
    return Failed(error);
}

// Opens an existing file (for reading only when `_ReadOnly`) and tells whether it is a store of ours,
// reading its values when it is.
Inspection InspectFile(SqliteConnection& _Database, const std::filesystem::path& _File, bool _ReadOnly) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(_File, error);
    if (status.type() == std::filesystem::file_type::none) {
        return {FileState::Unavailable, error.message(), {}};
    }
    if (!std::filesystem::exists(status)) {
        return {FileState::Missing, {}, {}};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {FileState::Unavailable, "it is not a regular file", {}};
    }
    if (std::optional<Inspection> problem = CheckHeader(_File)) {
        return std::move(*problem);
    }
    if (!(_ReadOnly ? _Database.OpenReadOnly(_File) : _Database.Open(_File, false))) {
        return Failed(_Database.LastError());
    }
    if (std::optional<Inspection> problem = CheckIntegrity(_Database)) {
        return std::move(*problem);
    }
    const std::optional<std::int64_t> version = QueryInteger(_Database, "PRAGMA user_version");
    const std::optional<std::int64_t> objects = QueryInteger(_Database, "SELECT count(*) FROM sqlite_schema");
    if (!version || !objects) {
        return Failed(_Database.LastError());
    }
    if (*version == 0 && *objects == 0) {
        return {FileState::Empty, {}, {}};
    }
    if (*version == 0) {
        return Damaged("it is a database of another kind, without the preference schema");
    }
    if (*version != c_SchemaVersion && *version != c_RowsOnlyVersion) {
        return Damaged("its schema version is " + std::to_string(*version) + ", this game keeps version " +
                       std::to_string(c_SchemaVersion));
    }
    if (!HasExpectedColumns(_Database)) {
        return Damaged("it has no table 'preferences' with the columns key, kind and value");
    }
    Inspection read = ReadValues(_Database);
    if (read.state != FileState::Healthy) {
        return read;
    }
    const bool withChecksum = *version != c_RowsOnlyVersion;
    if (!_ReadOnly) {
        if (std::optional<Inspection> problem = ProbeWrites(_Database, withChecksum)) {
            return std::move(*problem);
        }
    }
    if (!withChecksum) {
        read.needsChecksum = true;
        return read;
    }
    return CheckDigest(_Database, std::move(read));
}

// The moment a damaged file is moved aside, in UTC, such as "20240131T235959Z".
std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text.data(), length);
}

std::filesystem::path WithSuffix(const std::filesystem::path& _File, std::string_view _Suffix) {
    std::filesystem::path result = _File;
    result += _Suffix;
    return result;
}

// A name beside the file that neither an earlier damaged file nor one of its companions already uses.
std::filesystem::path FreeAsideName(const std::filesystem::path& _File) {
    const std::filesystem::path base = WithSuffix(_File, ".damaged-" + UtcTimestamp());
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path candidate =
            attempt == 1 ? base : WithSuffix(base, fmt::format("-{}", attempt));
        bool taken = std::filesystem::exists(std::filesystem::symlink_status(candidate));
        for (const std::string_view suffix : c_CompanionSuffixes) {
            taken = taken ||
                    std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, suffix)));
        }
        if (!taken) {
            return candidate;
        }
    }
}

// Renames the file and its companions to `_Aside`. A journal left beside a damaged file must go with
// it: SQLite would otherwise play it back into the fresh file that takes the old name.
std::optional<std::string> MoveAside(const std::filesystem::path& _File,
                                     const std::filesystem::path& _Aside) {
    std::error_code error;
    std::filesystem::rename(_File, _Aside, error);
    if (error) {
        return error.message();
    }
    for (const std::string_view suffix : c_CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(_File, suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(companion))) {
            std::filesystem::rename(companion, WithSuffix(_Aside, suffix), error);
            if (error) {
                return "cannot move " + Quoted(companion) + ": " + error.message();
            }
        }
    }
    return std::nullopt;
}

// Sets up the schema in the open database, which has none.
std::optional<std::string> SetUpSchema(SqliteConnection& _Database) {
    if (!_Database.Execute("BEGIN") || !_Database.Execute(c_CreateSchemaSql) ||
        !_Database.Execute(c_CreateDigestSql) || !WriteDigest(_Database) || !_Database.Execute("COMMIT")) {
        std::string reason = _Database.LastError().message;
        _Database.Execute("ROLLBACK");
        return reason;
    }
    return std::nullopt;
}

// Creates a fresh store at `_File`, which does not exist. It is set up under a name of its own and then
// renamed into place, so that the store's name never stands for an empty or half set-up file: a process
// killed while creating it leaves no file, and the next start is a fresh one again.
std::optional<std::string> CreateFresh(SqliteConnection& _Database, const std::filesystem::path& _File) {
    const std::filesystem::path building = WithSuffix(_File, ".new");
    std::error_code error;
    for (const std::string_view suffix : {std::string_view(), std::string_view("-journal")}) {
        std::filesystem::remove(WithSuffix(building, suffix), error); // left by a start that was cut short
    }
    if (!_Database.Open(building, true)) {
        return _Database.LastError().message;
    }
    if (std::optional<std::string> problem = SetUpSchema(_Database)) {
        _Database.Close();
        return problem;
    }
    _Database.Close();
    std::filesystem::rename(building, _File, error);
    if (error) {
        return "cannot rename " + Quoted(building) + ": " + error.message();
    }
    if (!_Database.Open(_File, false)) {
        return _Database.LastError().message;
    }
    return std::nullopt;
}

// Adds the checksum to a version 1 file.
std::optional<std::string> AddChecksum(SqliteConnection& _Database) {
    if (_Database.Execute("BEGIN IMMEDIATE") && _Database.Execute(c_CreateDigestSql) &&
        WriteDigest(_Database) && _Database.Execute("COMMIT")) {
        return std::nullopt;
    }
    std::string reason = _Database.LastError().message;
    _Database.Execute("ROLLBACK");
    return reason;
}

// Keeps a copy of a file whose rows do not match their checksum, before the checksum is rewritten.
std::optional<std::string> CopyAside(const std::filesystem::path& _File,
                                     const std::filesystem::path& _Aside) {
    std::error_code error;
    std::filesystem::copy_file(_File, _Aside, error);
    return error ? std::optional<std::string>(error.message()) : std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path _File, Access _Access)
    : m_File(std::move(_File)), m_Access(_Access) {
    if (m_Access == Access::ReadOnly) {
        OpenReadOnly();
    } else {
        Open();
        UseWriteAheadLog();
    }
}

void PreferenceStore::OpenReadOnly() {
    Inspection inspection = InspectFile(m_Database, m_File, true);
    m_Database.Close();
    m_Values = std::move(inspection.values);
    switch (inspection.state) {
    case FileState::Missing:
    case FileState::Empty:
    case FileState::Healthy:
        return;
    case FileState::Mismatched:
    case FileState::Damaged:
    case FileState::Unavailable:
        break;
    }
    m_DamageReport = "the preference file " + Quoted(m_File) + " cannot be used as it is (" +
                     inspection.reason + "); it was left unchanged, as saving is off";
}

PreferenceStore::~PreferenceStore() {
    // A destructor must not throw; the only thing Flush can throw is running out of memory, and then
    // the pending changes are lost either way.
    try {
        Flush();
    } catch (...) {
    }
}

void PreferenceStore::Open() {
    if (m_File == c_InMemoryFile) {
        // SQLite keeps a database of this name in memory: the store works as usual and writes no file.
        if (!m_Database.Open(m_File, true)) {
            StartInMemory("cannot start a preference store in memory: " + m_Database.LastError().message);
        } else if (std::optional<std::string> problem = SetUpSchema(m_Database)) {
            StartInMemory("cannot start a preference store in memory: " + *problem);
        }
        return;
    }
    std::error_code error;
    const std::filesystem::path folder = m_File.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            StartInMemory("cannot create the preference folder " + Quoted(folder) + ": " + error.message());
            return;
        }
    }
    Inspection inspection = InspectFile(m_Database, m_File, false);
    switch (inspection.state) {
    case FileState::Missing:
        if (std::optional<std::string> problem = CreateFresh(m_Database, m_File)) {
            StartInMemory("cannot create the preference file " + Quoted(m_File) + ": " + *problem);
        }
        return;
    case FileState::Empty:
        if (std::optional<std::string> problem = SetUpSchema(m_Database)) {
            StartInMemory("cannot create the preference file " + Quoted(m_File) + ": " + *problem);
        }
        return;
    case FileState::Healthy:
        m_Values = std::move(inspection.values);
        if (m_Database.IsReadOnly()) {
            StartInMemory("the preference file " + Quoted(m_File) + " can be read but not written");
        } else if (inspection.needsChecksum) {
            if (std::optional<std::string> problem = AddChecksum(m_Database)) {
                StartInMemory("cannot add the checksum to the preference file " + Quoted(m_File) + ": " +
                              *problem);
            }
        }
        return;
    case FileState::Mismatched:
        m_Values = std::move(inspection.values);
        KeepMismatchedFile(inspection.reason);
        return;
    case FileState::Unavailable:
        StartInMemory("cannot read the preference file " + Quoted(m_File) + ": " + inspection.reason);
        return;
    case FileState::Damaged:
        break;
    }

    m_Database.Close();
    const std::string damage =
        "the preference file " + Quoted(m_File) + " is damaged (" + inspection.reason + ")";
    const std::filesystem::path aside = FreeAsideName(m_File);
    if (std::optional<std::string> problem = MoveAside(m_File, aside)) {
        StartInMemory(damage + " and could not be moved aside to " + Quoted(aside) + ": " + *problem +
                      "; it was left as it is");
        return;
    }
    if (std::optional<std::string> problem = CreateFresh(m_Database, m_File)) {
        StartInMemory(damage + "; it was kept as " + Quoted(aside) +
                      " but a fresh file could not be started: " + *problem);
        return;
    }
    m_DamageReport =
        damage + "; it was kept as " + Quoted(aside) + " and a fresh preference file was started";
}

void PreferenceStore::UseWriteAheadLog() {
    if (!IsPersistent()) {
        return;
    }
    // A commit appends to the log and syncs only at checkpoints: a crash of the game keeps every
    // commit, a power cut may lose the last one, and neither can leave a damaged file. A store that
    // cannot switch (a file system without shared memory) keeps its rollback journal, which is as safe.
    m_Database.Execute("PRAGMA journal_mode = WAL");
    m_Database.Execute("PRAGMA synchronous = NORMAL");
}

void PreferenceStore::KeepMismatchedFile(const std::string& _Reason) {
    const std::string damage = "the preference file " + Quoted(m_File) + " is damaged (" + _Reason + ")";
    if (m_Database.IsReadOnly()) {
        StartInMemory(damage + "; it can be read but not written");
        return;
    }
    const std::filesystem::path aside = FreeAsideName(m_File);
    if (std::optional<std::string> problem = CopyAside(m_File, aside)) {
        StartInMemory(damage + " and could not be copied to " + Quoted(aside) + ": " + *problem +
                      "; it was left as it is");
        return;
    }
    // The values that still read are kept; the checksum is made to match them, so the damage is told
    // once, with the copy of the file as it was kept aside.
    if (std::optional<std::string> problem = AddChecksumAgain()) {
        StartInMemory(damage + "; a copy was kept as " + Quoted(aside) +
                      " but its checksum could not be rewritten: " + *problem);
        return;
    }
    m_DamageReport = damage + "; a copy was kept as " + Quoted(aside) + " and the " +
                     std::to_string(m_Values.size()) + " values that still read are used";
}

std::optional<std::string> PreferenceStore::AddChecksumAgain() {
    if (m_Database.Execute("BEGIN IMMEDIATE") && WriteDigest(m_Database) && m_Database.Execute("COMMIT")) {
        return std::nullopt;
    }
    std::string reason = m_Database.LastError().message;
    m_Database.Execute("ROLLBACK");
    return reason;
}

void PreferenceStore::StartInMemory(std::string _Reason) {
    m_Database.Close();
    m_DamageReport = std::move(_Reason) + "; preferences are kept in memory only and will not be saved";
}

const PreferenceValue* PreferenceStore::Find(std::string_view _Key) const {
    const auto found = m_Values.find(_Key);
    return found != m_Values.end() ? &found->second : nullptr;
}

int PreferenceStore::GetInt(std::string_view _Key, int _Default) const {
    const PreferenceValue* value = Find(_Key);
    const int* integer = value != nullptr ? std::get_if<int>(value) : nullptr;
    return integer != nullptr ? *integer : _Default;
}

float PreferenceStore::GetFloat(std::string_view _Key, float _Default) const {
    const PreferenceValue* value = Find(_Key);
    const float* real = value != nullptr ? std::get_if<float>(value) : nullptr;
    return real != nullptr ? *real : _Default;
}

std::string PreferenceStore::GetString(std::string_view _Key, std::string_view _Default) const {
    const PreferenceValue* value = Find(_Key);
    const std::string* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(_Default);
}

void PreferenceStore::ReplaceAll(Values _Values) {
    DeleteAll();
    for (const auto& [key, value] : _Values) {
        Write(key, value);
    }
}

void PreferenceStore::SetInt(std::string_view _Key, int _Value) {
    Write(_Key, _Value);
}

void PreferenceStore::SetFloat(std::string_view _Key, float _Value) {
    Write(_Key, _Value);
}

void PreferenceStore::SetString(std::string_view _Key, std::string_view _Value) {
    Write(_Key, std::string(_Value));
}

void PreferenceStore::Write(std::string_view _Key, PreferenceValue _Value) {
    if (IsPersistent()) {
        m_PendingChanges.insert_or_assign(std::string(_Key), _Value);
    }
    m_Values.insert_or_assign(std::string(_Key), std::move(_Value));
}

bool PreferenceStore::HasKey(std::string_view _Key) const {
    return Find(_Key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view _Key) {
    const auto found = m_Values.find(_Key);
    if (found != m_Values.end()) {
        m_Values.erase(found);
    }
    // The file may hold a row that could not be read as its kind, so the delete is written even for a
    // key that reads as absent, unless every row goes anyway.
    if (IsPersistent() && !m_ClearPending) {
        m_PendingChanges.insert_or_assign(std::string(_Key), std::nullopt);
    } else if (IsPersistent()) {
        m_PendingChanges.erase(std::string(_Key));
    }
}

void PreferenceStore::DeleteAll() {
    m_Values.clear();
    m_PendingChanges.clear();
    m_ClearPending = IsPersistent();
}

bool PreferenceStore::Flush() {
    if (m_Access == Access::ReadOnly) {
        m_FlushError = "saving is off for this run";
        return false;
    }
    if (!IsPersistent()) {
        m_FlushError = "the preference store works in memory only";
        return false;
    }
    if (!HasPendingChanges()) {
        m_FlushError.reset();
        return true;
    }
    if (m_FlushObserver) {
        m_FlushObserver(FlushStage::Starting);
    }
    if (!CommitPendingChanges()) {
        m_FlushError =
            "cannot write the preference file " + Quoted(m_File) + ": " + m_Database.LastError().message;
        // Nothing of the failed transaction stays; the changes remain pending for the next flush.
        m_Database.Execute("ROLLBACK");
        return false;
    }
    m_PendingChanges.clear();
    m_ClearPending = false;
    m_FlushError.reset();
    if (m_FlushObserver) {
        m_FlushObserver(FlushStage::Committed);
    }
    return true;
}

bool PreferenceStore::CommitPendingChanges() {
    if (!m_Database.Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    if (m_ClearPending && !m_Database.Execute("DELETE FROM preferences")) {
        return false;
    }
    SqliteStatement upsert = m_Database.Prepare(c_UpsertSql);
    SqliteStatement remove = m_Database.Prepare(c_DeleteSql);
    if (!upsert.IsValid() || !remove.IsValid()) {
        return false;
    }
    for (const auto& [key, change] : m_PendingChanges) {
        SqliteStatement& statement = change ? upsert : remove;
        statement.Reset();
        statement.BindText(1, key);
        if (change) {
            BindValue(statement, *change);
        }
        if (!m_Database.CheckStep(statement.Step())) {
            return false;
        }
    }
    return WriteDigest(m_Database) && m_Database.Execute("COMMIT");
}

std::optional<PreferenceStore::Values> PreferenceStore::ReadSavedValues() const {
    SqliteConnection reader;
    Inspection inspection = InspectFile(reader, m_File, true);
    if (inspection.state != FileState::Healthy && inspection.state != FileState::Missing) {
        return std::nullopt;
    }
    return std::move(inspection.values);
}

} // namespace engine
