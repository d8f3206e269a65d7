#include "engine/prefs/SqliteConnection.h"

#include <sqlite3.h>

namespace engine {
namespace {

// How long a statement waits for another connection's lock before it gives up with SQLITE_BUSY.
constexpr int c_BusyTimeoutMilliseconds = 500;

} // namespace

void SqliteConnection::Closer::operator()(sqlite3* _Database) const noexcept {
    sqlite3_close_v2(_Database);
}

bool SqliteConnection::Open(const std::filesystem::path& _File, bool _CreateMissing) {
    return OpenWithFlags(_File, SQLITE_OPEN_READWRITE | (_CreateMissing ? SQLITE_OPEN_CREATE : 0));
}

bool SqliteConnection::OpenReadOnly(const std::filesystem::path& _File) {
    return OpenWithFlags(_File, SQLITE_OPEN_READONLY);
}

bool SqliteConnection::OpenWithFlags(const std::filesystem::path& _File, int _Flags) {
    Close();
    const int flags = _Flags;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(_File.c_str(), &opened, flags, nullptr);
    // SQLite hands out a connection even when opening fails; it carries the error and must be closed.
    m_Database.reset(opened);
    if (result != SQLITE_OK) {
        KeepError(result);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(m_Database.get(), 1);
    sqlite3_busy_timeout(m_Database.get(), c_BusyTimeoutMilliseconds);
    return true;
}

bool SqliteConnection::IsReadOnly() const {
    return IsOpen() && sqlite3_db_readonly(m_Database.get(), "main") == 1;
}

bool SqliteConnection::Execute(const char* _Sql) {
    if (!IsOpen()) {
        m_LastError = {SQLITE_MISUSE, "the database is not open"};
        return false;
    }
    const int result = sqlite3_exec(m_Database.get(), _Sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        KeepError(result);
        return false;
    }
    return true;
}

SqliteStatement SqliteConnection::Prepare(const char* _Sql) {
    if (!IsOpen()) {
        m_LastError = {SQLITE_MISUSE, "the database is not open"};
        return SqliteStatement(nullptr);
    }
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(m_Database.get(), _Sql, -1, &prepared, nullptr);
    SqliteStatement statement(prepared);
    if (result != SQLITE_OK) {
        KeepError(result);
        return SqliteStatement(nullptr);
    }
    return statement;
}

bool SqliteConnection::CheckStep(int _Result) {
    if (_Result == SQLITE_ROW || _Result == SQLITE_DONE) {
        return true;
    }
    KeepError(_Result);
    return false;
}

void SqliteConnection::KeepError(int _Code) {
    // The connection's own message is the most precise when it belongs to this error; otherwise only the
    // code's general text is known.
    const bool connectionTellsThis =
        m_Database != nullptr && sqlite3_extended_errcode(m_Database.get()) == _Code;
    m_LastError = {_Code, connectionTellsThis ? sqlite3_errmsg(m_Database.get()) : sqlite3_errstr(_Code)};
}

} // namespace engine
