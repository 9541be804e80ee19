// One prepared statement of the logbook, finalised when it goes. Values only ever reach SQL
// through the Bind calls; the SQL text itself is always one of the logbook's own constants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace logbook {

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return m_stmt != nullptr; }

    // Parameters count from 1, as SQLite's do.
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::optional<double> value);

    // True while a row is there; Done tells a finished statement from a failed one.
    bool Row();
    bool Done() const { return m_done; }
    // Runs a statement that returns no rows; false when it failed.
    bool Run();

    std::string Text(int column) const;
    double Real(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::int64_t Integer(int column) const;

private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_done = false;
};

// Runs one of the logbook's own fixed SQL texts, which may hold several statements.
bool RunFixedSql(sqlite3* db, const char* sql);

// SQLite's text for the database's last failure.
std::string LastError(sqlite3* db);

} // namespace logbook
