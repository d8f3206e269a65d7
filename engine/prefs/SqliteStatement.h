#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

/// One prepared SQL statement. Values always reach the database as bound parameters, never as SQL text.
/// A failed bind is kept and returned by the next Step, so a caller checks one result per execution.
class SqliteStatement {
public:
    /// Takes ownership of a prepared statement; nullptr makes an invalid statement whose Step fails.
    explicit SqliteStatement(sqlite3_stmt* _Statement);

    bool IsValid() const { return m_Statement != nullptr; }

    /// Parameters are numbered from 1, as in "?1".
    void BindText(int _Index, std::string_view _Text);
    void BindInt64(int _Index, std::int64_t _Value);
    void BindDouble(int _Index, double _Value);

    /// Runs the statement one step: SQLITE_ROW while rows come, SQLITE_DONE at the end, else the error
    /// code (of the failed bind, if one failed).
    int Step();
    /// Readies the statement to run again with new bindings.
    void Reset();

    /// Columns of the current row, numbered from 0. The type is one of SQLITE_INTEGER, SQLITE_FLOAT,
    /// SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int _Column) const;
    std::int64_t ColumnInt64(int _Column) const;
    double ColumnDouble(int _Column) const;
    /// The column's text, byte for byte (embedded zero bytes included).
    std::string ColumnText(int _Column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* _Statement) const noexcept;
    };

    void KeepBindResult(int _Result);

    std::unique_ptr<sqlite3_stmt, Finalizer> m_Statement;
    int m_BindError = 0;
};

} // namespace engine
