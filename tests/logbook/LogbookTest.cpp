#include "logbook/Logbook.h"

#include "analysis/Measures.h"
#include "analysis/RecordJson.h"
#include "landing/LandingReport.h"
#include "logbook/LogbookLink.h"
#include "tests/logbook/KnownLanding.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using logbook::Logbook;
using logbook::LogbookLanding;
using logbook::testing::KnownLanding;

Logbook OpenOrFail(const std::string& path) {
    std::string error;
    std::optional<Logbook> logbook = Logbook::Open(path, error);
    if (!logbook) {
        ADD_FAILURE() << path << ": " << error;
        std::abort(); // the test cannot go on without it
    }
    return std::move(*logbook);
}

std::int64_t PragmaNumber(const std::string& path, const char* pragma,
                          std::string* text = nullptr) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    std::int64_t value = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
        if (text != nullptr) {
            *text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST(Logbook, NewFileHasTheLatestSchemaInWriteAheadMode) {
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    EXPECT_EQ(OpenOrFail(path).SchemaVersion(), logbook::kSchemaVersion);
    std::string mode;
    PragmaNumber(path, "PRAGMA journal_mode", &mode);
    EXPECT_EQ(mode, "wal");
    EXPECT_EQ(PragmaNumber(path, "PRAGMA user_version"), logbook::kSchemaVersion);
    // Opened again it is left as it is.
    EXPECT_EQ(OpenOrFail(path).SchemaVersion(), logbook::kSchemaVersion);
}

TEST(Logbook, LandingReadsBackEqualWithAndWithoutRunwayAndGrading) {
    vrektest::TempFolder folder;
    Logbook book = OpenOrFail(folder.File("logbook.sqlite").string());
    LogbookLanding graded = KnownLanding(1);
    LogbookLanding bare = KnownLanding(2);
    bare.rows.clear();
    bare.record.runway.reset();
    bare.record.measures =
        analysis::MeasureLanding(bare.record.samples, bare.record.contactIndex, std::nullopt);
    bare.airport = "";
    bare.runway = "";
    bare.simulator = "It's \"quoted\"; DROP TABLE landing; --";
    std::string error;
    for (LogbookLanding* landing : {&graded, &bare}) {
        const std::optional<std::int64_t> id = book.Add(*landing, error);
        ASSERT_TRUE(id) << error;
        landing->id = *id;
        const std::optional<LogbookLanding> back = book.Find(*id, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, *landing);
    }
    const auto list = book.List(error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].touchdownRateFpm, graded.record.measures.fittedRateFpm);
    EXPECT_EQ((*list)[0].pastThresholdFt, graded.record.measures.touchdown.pastThresholdFt);
    EXPECT_EQ((*list)[1].simulator, bare.simulator);
    EXPECT_FALSE((*list)[1].pastThresholdFt);
    EXPECT_FALSE(book.Find(99, error));
    EXPECT_EQ(error, "no landing 99");
}

// A logbook as the first version wrote it: no measures' columns, the record as its JSON line.
void WriteFirstVersion(const std::string& path, const LogbookLanding& landing) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE landing(id INTEGER PRIMARY KEY, time TEXT NOT NULL,"
                           " simulator TEXT NOT NULL, airport TEXT NOT NULL, runway TEXT NOT NULL,"
                           " pattern TEXT NOT NULL);"
                           "CREATE TABLE landing_record(landing_id INTEGER PRIMARY KEY"
                           " REFERENCES landing(id), record TEXT NOT NULL);"
                           "CREATE TABLE graded_row(landing_id INTEGER NOT NULL REFERENCES"
                           " landing(id), position INTEGER NOT NULL, value TEXT NOT NULL,"
                           " grade TEXT NOT NULL, PRIMARY KEY(landing_id, position));"
                           "PRAGMA user_version = 1;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO landing(time, simulator, airport, runway, pattern)"
                       " VALUES(?1, ?2, ?3, ?4, ?5)",
                       -1, &insert, nullptr);
    const std::string* texts[] = {&landing.time, &landing.simulator, &landing.airport,
                                  &landing.runway, &landing.pattern};
    for (int i = 0; i < 5; ++i) {
        sqlite3_bind_text(insert, i + 1, texts[i]->c_str(), -1, SQLITE_TRANSIENT);
    }
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    const std::string json = analysis::RecordToJson(landing.record);
    sqlite3_prepare_v2(db, "INSERT INTO landing_record(landing_id, record) VALUES(1, ?1)", -1,
                       &insert, nullptr);
    sqlite3_bind_text(insert, 1, json.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

TEST(Logbook, FirstVersionIsMigratedWithItsMeasuresFilledIn) {
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    LogbookLanding old = KnownLanding(3);
    old.rows.clear();
    WriteFirstVersion(path, old);
    Logbook book = OpenOrFail(path);
    EXPECT_EQ(book.SchemaVersion(), 2);
    EXPECT_EQ(PragmaNumber(path, "PRAGMA user_version"), 2);
    std::string error;
    const auto list = book.List(error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].touchdownRateFpm, old.record.measures.fittedRateFpm);
    EXPECT_EQ((*list)[0].rightOfCentreFt, old.record.measures.touchdown.rightOfCentreFt);
    EXPECT_EQ((*list)[0].peakG, old.record.measures.peakG);
    old.id = (*list)[0].id;
    const auto back = book.Find(old.id, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, old);
}

TEST(Logbook, RefusesWhatItCannotKeep) {
    vrektest::TempFolder folder;
    const std::string newer = folder.File("newer.sqlite").string();
    OpenOrFail(newer);
    sqlite3* db = nullptr;
    sqlite3_open(newer.c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {newer, "the logbook is of a newer version (9)"},
        {folder.Write("text.sqlite", std::string(4096, 'x')), "file is not a database"},
        {folder.File("no-such-folder/logbook.sqlite").string(), "unable to open database file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Logbook::Open(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
}

// The report file's block of a landing, as the trainer writes it at the touchdown.
std::string ReportBlockOf(const LogbookLanding& landing) {
    LandingResult result;
    for (std::size_t i = 0; i < result.rows.size() && i < landing.rows.size(); ++i) {
        result.rows[i] = {landing.rows[i].value, landing.rows[i].grade};
    }
    return BuildReportFileBlock(result);
}

std::string ReadWhole(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof(chunk), file)) > 0;) {
            text.append(chunk, n);
        }
        std::fclose(file);
    }
    return text;
}

// The child, as the trainer does, appends each landing's report block and then stores the
// landing, and reports each commit on the pipe; it is killed after `before`.
TEST(Logbook, WriterKilledInTheMiddleLeavesEveryCommittedLandingWhole) {
    vrektest::TempFolder folder;
    const std::string path = folder.File("logbook.sqlite").string();
    const std::string report = folder.File("LandingReport.txt").string();
    OpenOrFail(path);
    constexpr int kLandings = 1000;
    constexpr int kBefore = 150;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        std::string error;
        std::optional<Logbook> book = Logbook::Open(path, error);
        for (int n = 0; book && n < kLandings; ++n) {
            const LogbookLanding landing = KnownLanding(n);
            if (!AppendReportBlock(report, ReportBlockOf(landing)) || !book->Add(landing, error) ||
                write(pipeFds[1], "+", 1) != 1) {
                _exit(1);
            }
        }
        _exit(0);
    }
    close(pipeFds[1]);
    char ack = 0;
    int committed = 0;
    while (committed < kBefore && read(pipeFds[0], &ack, 1) == 1) {
        ++committed;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(committed, kBefore);
    EXPECT_TRUE(WIFSIGNALED(status));

    Logbook book = OpenOrFail(path);
    std::string error;
    const auto list = book.List(error);
    ASSERT_TRUE(list) << error;
    EXPECT_GE(list->size(), static_cast<std::size_t>(kBefore));
    EXPECT_LE(list->size(), static_cast<std::size_t>(kLandings));
    for (std::size_t n = 0; n < list->size(); ++n) {
        LogbookLanding expected = KnownLanding(static_cast<int>(n));
        expected.id = (*list)[n].id;
        const auto back = book.Find(expected.id, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, expected) << "landing " << n;
    }
    std::string integrity;
    PragmaNumber(path, "PRAGMA integrity_check", &integrity);
    EXPECT_EQ(integrity, "ok");

    // Every stored landing's block is in the report file, whole and in order; the kill may have
    // come between the next block and its landing, never inside a block.
    const std::string blocks = ReadWhole(report);
    std::string expected;
    for (std::size_t n = 0; n < list->size(); ++n) {
        expected += ReportBlockOf(KnownLanding(static_cast<int>(n)));
    }
    ASSERT_GE(blocks.size(), expected.size());
    EXPECT_EQ(blocks.substr(0, expected.size()), expected);
    const std::string rest = blocks.substr(expected.size());
    EXPECT_TRUE(rest.empty() || rest == ReportBlockOf(KnownLanding(static_cast<int>(list->size()))))
        << rest.size() << " bytes after the stored landings' blocks";
}

// The trainer's path: a logbook that cannot be opened is told once, the next landings quietly.
std::vector<std::string> g_told;
void Record(const std::string& path, const std::string& reason) {
    g_told.push_back(path + ": " + reason);
}

TEST(LogbookLink, StoresWithTheOfferedGradingAndTellsAFailureOnce) {
    vrektest::TempFolder folder;
    logbook::ResetLogbookForTest();
    g_told.clear();
    logbook::SetFailureNotice(Record);
    const LogbookLanding known = KnownLanding(4);
    logbook::SetArmedPattern("12 NM left");
    logbook::OfferGrading(known.rows);
    const std::string path = folder.File("logbook.sqlite").string();
    logbook::StoreLanding(known, path);
    logbook::StoreLanding(known, path); // without a grading of its own
    for (int i = 0; i < 2; ++i) {
        logbook::StoreLanding(known, folder.File("missing/logbook.sqlite").string());
    }
    logbook::ResetLogbookForTest();
    logbook::SetFailureNotice(nullptr);
    ASSERT_EQ(g_told.size(), 1u);
    EXPECT_NE(g_told[0].find("unable to open"), std::string::npos) << g_told[0];

    Logbook book = OpenOrFail(path);
    std::string error;
    const auto list = book.List(error);
    ASSERT_TRUE(list && list->size() == 2u) << error;
    const auto first = book.Find((*list)[0].id, error);
    const auto second = book.Find((*list)[1].id, error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_EQ(first->rows, known.rows);
    EXPECT_TRUE(second->rows.empty());
    EXPECT_EQ(first->pattern, "12 NM left");
    EXPECT_EQ(first->record, known.record);
    EXPECT_EQ(first->time.size(), std::string("2027-01-02 00:10:00").size());
}

TEST(LogbookLink, LogbookLiesBesideTheReportFile) {
    EXPECT_EQ(logbook::LogbookBeside("flights/VrekLandings.txt"), "flights/logbook.sqlite");
    EXPECT_EQ(logbook::LogbookBeside("VrekLandings.txt"), "logbook.sqlite");
}

} // namespace
