#pragma once

#include "engine/prefs/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

/// What an SQLite call that failed said: its result code (SQLITE_BUSY, SQLITE_NOTADB, ...) and message.
struct SqliteError {
    int code = 0;
    std::string message;
};

/// One connection to an SQLite database file, closed when it goes away. Every call that fails keeps its
/// error, to be read through LastError.
class SqliteConnection {
public:
    SqliteConnection() = default;

    /// Opens the file for reading and writing; a missing file is created only when `_CreateMissing`.
    /// SQLite reads nothing before the first statement, so a damaged file shows at the first query.
    bool Open(const std::filesystem::path& _File, bool _CreateMissing);
    /// Opens an existing file for reading only: nothing is ever written to it, nor created beside it.
    bool OpenReadOnly(const std::filesystem::path& _File);
    bool IsOpen() const { return m_Database != nullptr; }
    void Close() { m_Database.reset(); }

    /// True when SQLite could open the file for reading only (a write-protected file).
    bool IsReadOnly() const;

    /// Runs SQL text that takes no values (schema, transaction control, pragmas without arguments).
    bool Execute(const char* _Sql);
    /// Prepares one statement; an invalid statement on failure.
    SqliteStatement Prepare(const char* _Sql);
    /// Reads the statement's result code after Step: SQLITE_ROW and SQLITE_DONE pass, anything else is
    /// kept as the last error.
    bool CheckStep(int _Result);

    const SqliteError& LastError() const { return m_LastError; }

private:
    struct Closer {
        void operator()(sqlite3* _Database) const noexcept;
    };

    void KeepError(int _Code);
    bool OpenWithFlags(const std::filesystem::path& _File, int _Flags);

    std::unique_ptr<sqlite3, Closer> m_Database;
    SqliteError m_LastError;
};

} // namespace engine
