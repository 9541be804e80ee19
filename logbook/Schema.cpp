#include "logbook/Schema.h"

#include "analysis/RecordJson.h"
#include "logbook/Logbook.h"
#include "logbook/Statement.h"

#include <sqlite3.h>

namespace logbook {

namespace {

// The first logbook: the place, the graded rows, and the analysis's record as its JSON line in
// a table of its own, so a list of landings never reads through their samples.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE landing(
  id INTEGER PRIMARY KEY,
  time TEXT NOT NULL,
  simulator TEXT NOT NULL,
  airport TEXT NOT NULL,
  runway TEXT NOT NULL,
  pattern TEXT NOT NULL);
CREATE TABLE landing_record(
  landing_id INTEGER PRIMARY KEY REFERENCES landing(id),
  record TEXT NOT NULL);
CREATE TABLE graded_row(
  landing_id INTEGER NOT NULL REFERENCES landing(id),
  position INTEGER NOT NULL,
  value TEXT NOT NULL,
  grade TEXT NOT NULL,
  PRIMARY KEY(landing_id, position));
)sql";

// The headline measures as columns, so the history lists and filters without reading records.
constexpr const char* kVersion2 = R"sql(
ALTER TABLE landing ADD COLUMN touchdown_rate_fpm REAL NOT NULL DEFAULT 0;
ALTER TABLE landing ADD COLUMN past_threshold_ft REAL;
ALTER TABLE landing ADD COLUMN right_of_centre_ft REAL;
ALTER TABLE landing ADD COLUMN peak_g REAL NOT NULL DEFAULT 0;
ALTER TABLE landing ADD COLUMN bounces INTEGER NOT NULL DEFAULT 0;
CREATE INDEX landing_place ON landing(airport, runway, pattern);
)sql";

constexpr const char* kSetMeasures =
    "UPDATE landing SET touchdown_rate_fpm = ?1, past_threshold_ft = ?2, "
    "right_of_centre_ft = ?3, peak_g = ?4, bounces = ?5 WHERE id = ?6";

std::int32_t UserVersion(sqlite3* db) {
    Statement read(db, "PRAGMA user_version");
    return read.Row() ? static_cast<std::int32_t>(read.Integer(0)) : -1;
}

// The measures' columns of the landings written before they existed.
bool FillMeasures(sqlite3* db) {
    Statement rows(db, "SELECT landing_id, record FROM landing_record");
    while (rows.Row()) {
        const std::optional<analysis::LandingRecord> record =
            analysis::RecordFromJson(rows.Text(1));
        if (!record) {
            continue; // kept as it is; the history shows it without its measures
        }
        Statement set(db, kSetMeasures);
        if (!BindMeasures(set, record->measures).Bind(6, rows.Integer(0)).Run()) {
            return false;
        }
    }
    return rows.Done();
}

bool Step(sqlite3* db, std::int32_t to) {
    switch (to) {
    case 1:
        return RunFixedSql(db, kVersion1);
    case 2:
        return RunFixedSql(db, kVersion2) && FillMeasures(db);
    default:
        return false;
    }
}

} // namespace

Statement& BindMeasures(Statement& statement, const analysis::LandingMeasures& measures) {
    return statement.Bind(1, measures.fittedRateFpm)
        .Bind(2, measures.touchdown.pastThresholdFt)
        .Bind(3, measures.touchdown.rightOfCentreFt)
        .Bind(4, measures.peakG)
        .Bind(5, static_cast<std::int64_t>(measures.bounces.size()));
}

// Brings the database one step up inside a transaction that first reads its version again,
// so two trainers opening one new file never run a step twice.
static std::optional<std::int32_t> StepOnce(sqlite3* db, std::string& error) {
    if (!RunFixedSql(db, "BEGIN IMMEDIATE")) {
        error = LastError(db);
        return std::nullopt;
    }
    const std::int32_t version = UserVersion(db);
    if (version < 0 || version > kSchemaVersion) {
        error = version < 0 ? LastError(db)
                            : "the logbook is of a newer version (" + std::to_string(version) + ")";
        RunFixedSql(db, "ROLLBACK");
        return std::nullopt;
    }
    const std::int32_t next = version == kSchemaVersion ? version : version + 1;
    // user_version takes no bound parameter; `next` is one of this build's own numbers.
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(next);
    if ((next != version && (!Step(db, next) || !RunFixedSql(db, setVersion.c_str()))) ||
        !RunFixedSql(db, "COMMIT")) {
        error = LastError(db);
        RunFixedSql(db, "ROLLBACK");
        return std::nullopt;
    }
    return next;
}

std::optional<std::int32_t> MigrateSchema(sqlite3* db, std::string& error) {
    std::optional<std::int32_t> version;
    do {
        version = StepOnce(db, error);
    } while (version && *version < kSchemaVersion);
    return version;
}

} // namespace logbook
