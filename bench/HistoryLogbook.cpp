#include "bench/HistoryLogbook.h"

#include "logbook/Logbook.h"
#include "tests/logbook/KnownLanding.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace benchlogbook {

namespace {

constexpr const char* kListColumns =
    "SELECT id, time, simulator, airport, runway, pattern, touchdown_rate_fpm, past_threshold_ft,"
    " right_of_centre_ft, peak_g, bounces FROM landing ORDER BY id";

} // namespace

const std::string& HistoryLogbook() {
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

void RunSqlite3Shell(benchmark::State& state) {
    const std::string& path = HistoryLogbook();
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

} // namespace benchlogbook
