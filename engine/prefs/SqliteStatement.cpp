/*
 * Wraps one prepared SQLite statement from binding through stepping to reading columns. The bind
 * calls return nothing: a failure is stored and comes back from Step, which then does not run the
 * statement. Columns are read after Step has returned SQLITE_ROW, and Reset comes before binding
 * values for another run.
 */
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3_stmt* _Statement) : m_Statement(_Statement) {}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* _Statement) const noexcept {
    sqlite3_finalize(_Statement);
}

void SqliteStatement::BindText(int _Index, std::string_view _Text) {
    // A null pointer would bind NULL instead of an empty text. The length is passed as 64 bits so that a
    // huge text fails with SQLITE_TOOBIG instead of wrapping.
    const char* bytes = _Text.data() != nullptr ? _Text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    KeepBindResult(
        sqlite3_bind_text64(m_Statement.get(), _Index, bytes, _Text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void SqliteStatement::BindInt64(int _Index, std::int64_t _Value) {
    KeepBindResult(sqlite3_bind_int64(m_Statement.get(), _Index, _Value));
}

void SqliteStatement::BindDouble(int _Index, double _Value) {
    KeepBindResult(sqlite3_bind_double(m_Statement.get(), _Index, _Value));
}

// The first failure wins: after SQLITE_TOOBIG on one parameter, a later SQLITE_RANGE is dropped,
// and Step returns SQLITE_TOOBIG until Reset.
void SqliteStatement::KeepBindResult(int _Result) {
    if (_Result != SQLITE_OK && m_BindError == SQLITE_OK) {
        m_BindError = _Result;
    }
}

int SqliteStatement::Step() {
    if (!IsValid()) {
        return SQLITE_MISUSE;
    }
    if (m_BindError != SQLITE_OK) {
        return m_BindError;
    }
    return sqlite3_step(m_Statement.get());
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_Statement.get());
    // sqlite3_reset keeps bound values, so without this a parameter not bound again would hold its
    // old value instead of NULL.
    sqlite3_clear_bindings(m_Statement.get());
    m_BindError = SQLITE_OK;
}

int SqliteStatement::ColumnType(int _Column) const {
    return sqlite3_column_type(m_Statement.get(), _Column);
}

std::int64_t SqliteStatement::ColumnInt64(int _Column) const {
    return sqlite3_column_int64(m_Statement.get(), _Column);
}

double SqliteStatement::ColumnDouble(int _Column) const {
    return sqlite3_column_double(m_Statement.get(), _Column);
}

std::string SqliteStatement::ColumnText(int _Column) const {
    const unsigned char* text = sqlite3_column_text(m_Statement.get(), _Column);
    // The size is asked after the text, because sqlite3_column_text may convert the value to UTF-8
    // and so change its byte count.
    const int size = sqlite3_column_bytes(m_Statement.get(), _Column);
    if (text == nullptr || size <= 0) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

} // namespace engine
