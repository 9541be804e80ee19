// The logbook's history at 100,000 landings: opening the file and listing every landing's
// columns, and the filter by runway, beside the sqlite3 shell reading the same rows of the same
// file in a process of its own (its start included: what a script would pay).
#include "logbook/Logbook.h"
#include "tests/logbook/KnownLanding.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

constexpr int kLandings = 100000;
constexpr const char* kListColumns =
    "SELECT id, time, simulator, airport, runway, pattern, touchdown_rate_fpm, past_threshold_ft,"
    " right_of_centre_ft, peak_g, bounces FROM landing ORDER BY id";

// One logbook for the whole run: landings at four runways, without samples (the list never
// reads the records), each in its own transaction as the trainer writes them (a minute or two).
const std::string& History() {
    static vrektest::TempFolder folder;
    static const std::string path = [] {
        const std::string file = folder.File("logbook.sqlite").string();
        std::string error;
        std::optional<logbook::Logbook> book = logbook::Logbook::Open(file, error);
        logbook::LogbookLanding landing = logbook::testing::KnownLanding(0);
        landing.record.samples.clear();
        const char* runways[] = {"16L", "16R", "34L", "34R"};
        for (int n = 0; book && n < kLandings; ++n) {
            landing.runway = runways[n % 4];
            landing.record.measures.fittedRateFpm = 100.0 + n % 400;
            if (!book->Add(landing, error)) {
                std::abort();
            }
        }
        return file;
    }();
    return path;
}

void BM_OpenAndListHistory(benchmark::State& state) {
    const std::string& path = History();
    for (auto _ : state) {
        std::string error;
        std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
        auto list = book->List(error);
        benchmark::DoNotOptimize(list);
    }
}

void BM_ListOneRunway(benchmark::State& state) {
    const std::string& path = History();
    std::string error;
    std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
    for (auto _ : state) {
        auto list = book->List(error);
        std::size_t kept = 0;
        for (const logbook::LandingSummary& s : *list) {
            kept += s.runway == "34L" ? 1 : 0;
        }
        benchmark::DoNotOptimize(kept);
    }
}

// sqlite3 -batch FILE SQL > /dev/null: the same rows through SQLite's own shell.
void BM_Sqlite3Shell(benchmark::State& state) {
    const std::string& path = History();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "sqlite3";
    std::string batch = "-batch";
    std::string file = path;
    std::string sql = kListColumns;
    char* argv[] = {program.data(), batch.data(), file.data(), sql.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("no sqlite3 shell (scripts/install-deps installs it)");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

BENCHMARK(BM_OpenAndListHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneRunway)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond);
