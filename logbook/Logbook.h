// The SQLite logbook: one database file, write-ahead logging, each landing written in one
// transaction, so a trainer killed at any moment leaves every landing before it whole. Opening
// creates the schema or brings an older one up to date. Every value reaches SQL through a bound
// parameter. One Logbook belongs to one thread at a time.
#pragma once

#include "logbook/LogbookLanding.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace logbook {

// The schema this build writes; PRAGMA user_version holds the database's.
inline constexpr std::int32_t kSchemaVersion = 2;
inline constexpr const char* kLogbookFileName = "logbook.sqlite";

class Logbook {
public:
    // Nothing, with the reason in `error`, when the file cannot be opened, is no logbook, or
    // is of a newer schema than this build knows. Without `create`, a missing file is refused.
    static std::optional<Logbook> Open(const std::string& path, std::string& error,
                                       bool create = true);

    // Stores the landing and returns its id; nothing, with the reason, when it was not stored.
    std::optional<std::int64_t> Add(const LogbookLanding& landing, std::string& error);

    // Every landing, oldest first.
    std::optional<std::vector<LandingSummary>> List(std::string& error);
    // The whole landing; nothing when there is none of that id or it cannot be read.
    std::optional<LogbookLanding> Find(std::int64_t id, std::string& error);

    std::int32_t SchemaVersion() const { return m_version; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    explicit Logbook(sqlite3* db, std::int32_t version) : m_db(db), m_version(version) {}

    std::unique_ptr<sqlite3, Closer> m_db;
    std::int32_t m_version = 0;
};

// The logbook beside a report file: the same folder, kLogbookFileName.
std::string LogbookBeside(const std::string& reportPath);

} // namespace logbook
