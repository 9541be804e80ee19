/*
 * Wraps one SQLite prepared statement from compiling to finalising. Values are bound first, then
 * Row steps through the results and the column readers read the row it stands on. A failed prepare
 * or step leaves m_stmt null and m_done false, which is how callers tell failure from a normal
 * end.
 */
#include "logbook/Statement.h"

#include <sqlite3.h>

namespace logbook {

Statement::Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    // The explicit length means no terminator is needed.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::optional<double> value) {
    if (value) {
        return Bind(index, *value);
    }
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool Statement::Row() {
    // Without the m_done test, another call would make SQLite start a finished statement over from
    // its first row.
    if (m_stmt == nullptr || m_done) {
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    m_done = rc == SQLITE_DONE;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    return rc == SQLITE_ROW;
}

bool Statement::Run() {
    // Rows that do come back are stepped over; only reaching the end counts as success.
    while (Row()) {
    }
    return m_done;
}

std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(m_stmt, column);
    // Asked after the text, so the count is that of the UTF-8 form just produced.
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

double Statement::Real(int column) const {
    return sqlite3_column_double(m_stmt, column);
}

std::optional<double> Statement::OptionalReal(int column) const {
    // SQLite reads NULL as 0.0, so the type is checked first to keep a missing value apart from a
    // real zero.
    if (sqlite3_column_type(m_stmt, column) == SQLITE_NULL) {
        return std::nullopt;
    }
    return Real(column);
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

bool RunFixedSql(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string LastError(sqlite3* db) {
    return sqlite3_errmsg(db);
}

} // namespace logbook
