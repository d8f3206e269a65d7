#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr std::int64_t c_SchemaVersion = 1;

// Every SQLite database file starts with these 16 bytes, the last one being a zero.
constexpr std::string_view c_SqliteHeader{"SQLite format 3\0", 16};

// One row per key. The kind names how the value is read; the checks keep every row readable as its kind.
// A float is kept as the exact double of its value; a NaN, which SQLite keeps as NULL, reads back as NaN.
constexpr const char* c_CreateSchemaSql = R"sql(
    BEGIN;
    CREATE TABLE preferences (
        key TEXT PRIMARY KEY NOT NULL,
        kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'text')),
        value CHECK ((kind = 'int' AND typeof(value) = 'integer'
                          AND value BETWEEN -2147483648 AND 2147483647)
                     OR (kind = 'float' AND typeof(value) IN ('real', 'null'))
                     OR (kind = 'text' AND typeof(value) = 'text'))
    ) WITHOUT ROWID;
    PRAGMA user_version = 1;
    COMMIT;
)sql";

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
    Missing,     // no file yet
    Empty,       // a database without any table: an empty file, or one that was never set up
    Healthy,     // our schema; its values were read
    Damaged,     // not a database, another schema, or a failed integrity check
    Unavailable, // could not be read now (locked, no permission, input/output error)
};

struct Inspection {
    FileState state = FileState::Missing;
    std::string reason;
    ValueMap values;
};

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
        return std::nullopt; // an empty file is an empty database
    }
    if (in.bad()) {
        return Inspection{FileState::Unavailable, "it cannot be read", {}};
    }
    if (std::string_view(header.data(), static_cast<std::size_t>(read)) != c_SqliteHeader) {
        return Damaged("it is not an SQLite database");
    }
    return std::nullopt;
}

// Opens an existing file and tells whether it is a store of ours, reading its values when it is.
Inspection InspectFile(SqliteConnection& _Database, const std::filesystem::path& _File) {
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
    if (!_Database.Open(_File, false)) {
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
    if (*version != c_SchemaVersion) {
        return Damaged("its schema version is " + std::to_string(*version) + ", this game keeps version " +
                       std::to_string(c_SchemaVersion));
    }
    if (!HasExpectedColumns(_Database)) {
        return Damaged("it has no table 'preferences' with the columns key, kind and value");
    }
    return ReadValues(_Database);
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

// Opens the file, creating it when missing, and sets up the schema when it has none.
std::optional<std::string> StartFresh(SqliteConnection& _Database, const std::filesystem::path& _File) {
    if (!_Database.IsOpen() && !_Database.Open(_File, true)) {
        return _Database.LastError().message;
    }
    if (!_Database.Execute(c_CreateSchemaSql)) {
        std::string reason = _Database.LastError().message;
        _Database.Execute("ROLLBACK");
        return reason;
    }
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path _File) : m_File(std::move(_File)) {
    Open();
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
    std::error_code error;
    const std::filesystem::path folder = m_File.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            StartInMemory("cannot create the preference folder " + Quoted(folder) + ": " + error.message());
            return;
        }
    }
    Inspection inspection = InspectFile(m_Database, m_File);
    switch (inspection.state) {
    case FileState::Missing:
    case FileState::Empty:
        if (std::optional<std::string> problem = StartFresh(m_Database, m_File)) {
            StartInMemory("cannot create the preference file " + Quoted(m_File) + ": " + *problem);
        }
        return;
    case FileState::Healthy:
        m_Values = std::move(inspection.values);
        if (m_Database.IsReadOnly()) {
            StartInMemory("the preference file " + Quoted(m_File) + " can be read but not written");
        }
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
    if (std::optional<std::string> problem = StartFresh(m_Database, m_File)) {
        StartInMemory(damage + "; it was kept as " + Quoted(aside) +
                      " but a fresh file could not be started: " + *problem);
        return;
    }
    m_DamageReport =
        damage + "; it was kept as " + Quoted(aside) + " and a fresh preference file was started";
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
    return m_Database.Execute("COMMIT");
}

} // namespace engine
