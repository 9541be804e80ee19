#include "logbook/Logbook.h"

#include "analysis/RecordJson.h"
#include "logbook/Schema.h"
#include "logbook/Statement.h"

#include <filesystem>
#include <sqlite3.h>

namespace logbook {

namespace {

constexpr const char* kInsertLanding =
    "INSERT INTO landing(touchdown_rate_fpm, past_threshold_ft, right_of_centre_ft, peak_g, "
    "bounces, time, simulator, airport, runway, pattern) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* kInsertRecord =
    "INSERT INTO landing_record(landing_id, record) VALUES(?1, ?2)";
constexpr const char* kInsertRow =
    "INSERT INTO graded_row(landing_id, position, value, grade) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kSelectSummaries =
    "SELECT id, time, simulator, airport, runway, pattern, touchdown_rate_fpm, "
    "past_threshold_ft, right_of_centre_ft, peak_g, bounces FROM landing ORDER BY id";
constexpr const char* kSelectLanding =
    "SELECT time, simulator, airport, runway, pattern, record FROM landing "
    "JOIN landing_record ON landing_id = id WHERE id = ?1";
constexpr const char* kSelectRows =
    "SELECT value, grade FROM graded_row WHERE landing_id = ?1 ORDER BY position";

// A second writer (another trainer, vrek-tool reading) waits this long for the lock.
constexpr int kBusyTimeoutMs = 5000;

// The new landing's id, or nothing when a statement failed.
std::optional<std::int64_t> InsertLanding(sqlite3* db, const LogbookLanding& landing) {
    Statement insert(db, kInsertLanding);
    BindMeasures(insert, landing.record.measures)
        .Bind(6, landing.time)
        .Bind(7, landing.simulator)
        .Bind(8, landing.airport)
        .Bind(9, landing.runway)
        .Bind(10, landing.pattern);
    if (!insert.Run()) {
        return std::nullopt;
    }
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    Statement record(db, kInsertRecord);
    record.Bind(1, id).Bind(2, analysis::RecordToJson(landing.record));
    if (!record.Run()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < landing.rows.size(); ++i) {
        Statement row(db, kInsertRow);
        row.Bind(1, id)
            .Bind(2, static_cast<std::int64_t>(i))
            .Bind(3, landing.rows[i].value)
            .Bind(4, landing.rows[i].grade);
        if (!row.Run()) {
            return std::nullopt;
        }
    }
    return id;
}

// False also when the file stays in another journal mode, as one on a share without shared
// memory would.
bool WriteAheadLog(sqlite3* db) {
    Statement wal(db, "PRAGMA journal_mode = WAL");
    return wal.Row() && wal.Text(0) == "wal";
}

} // namespace

void Logbook::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

std::optional<Logbook> Logbook::Open(const std::string& path, std::string& error, bool create) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK) {
        error = raw == nullptr ? "out of memory" : LastError(raw);
        return std::nullopt;
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    if (!WriteAheadLog(raw)) {
        error = LastError(raw);
        return std::nullopt;
    }
    const std::optional<std::int32_t> version = MigrateSchema(raw, error);
    if (!version) {
        return std::nullopt;
    }
    return Logbook(db.release(), *version);
}

std::optional<std::int64_t> Logbook::Add(const LogbookLanding& landing, std::string& error) {
    sqlite3* db = m_db.get();
    if (!RunFixedSql(db, "BEGIN IMMEDIATE")) {
        error = LastError(db);
        return std::nullopt;
    }
    const std::optional<std::int64_t> id = InsertLanding(db, landing);
    if (!id || !RunFixedSql(db, "COMMIT")) {
        error = LastError(db);
        RunFixedSql(db, "ROLLBACK");
        return std::nullopt;
    }
    return id;
}

std::optional<std::vector<LandingSummary>> Logbook::List(std::string& error) {
    Statement select(m_db.get(), kSelectSummaries);
    std::vector<LandingSummary> summaries;
    while (select.Row()) {
        summaries.push_back({select.Integer(0), select.Text(1), select.Text(2), select.Text(3),
                             select.Text(4), select.Text(5), select.Real(6), select.OptionalReal(7),
                             select.OptionalReal(8), select.Real(9),
                             static_cast<std::int32_t>(select.Integer(10))});
    }
    if (!select.Done()) {
        error = LastError(m_db.get());
        return std::nullopt;
    }
    return summaries;
}

std::optional<LogbookLanding> Logbook::Find(std::int64_t id, std::string& error) {
    Statement select(m_db.get(), kSelectLanding);
    select.Bind(1, id);
    if (!select.Row()) {
        error = select.Done() ? "no landing " + std::to_string(id) : LastError(m_db.get());
        return std::nullopt;
    }
    std::optional<analysis::LandingRecord> record = analysis::RecordFromJson(select.Text(5));
    if (!record) {
        error = "landing " + std::to_string(id) + " holds no record this build reads";
        return std::nullopt;
    }
    LogbookLanding landing{
        id, select.Text(0),    select.Text(1), select.Text(2), select.Text(3), select.Text(4),
        {}, std::move(*record)};
    Statement rows(m_db.get(), kSelectRows);
    rows.Bind(1, id);
    while (rows.Row()) {
        landing.rows.push_back({rows.Text(0), rows.Text(1)});
    }
    if (!rows.Done()) {
        error = LastError(m_db.get());
        return std::nullopt;
    }
    return landing;
}

std::string LogbookBeside(const std::string& reportPath) {
    return std::filesystem::path(reportPath).replace_filename(kLogbookFileName).string();
}

} // namespace logbook
