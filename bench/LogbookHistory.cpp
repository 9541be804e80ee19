// The logbook's history at 100,000 landings: opening the file and listing every landing's
// columns, and the filter by runway, beside the sqlite3 shell reading the same rows of the same
// file in a process of its own (its start included: what a script would pay).
#include "bench/HistoryLogbook.h"
#include "logbook/Logbook.h"

#include <benchmark/benchmark.h>

namespace {

using benchlogbook::HistoryLogbook;

void BM_OpenAndListHistory(benchmark::State& state) {
    const std::string& path = HistoryLogbook();
    for (auto _ : state) {
        std::string error;
        std::optional<logbook::Logbook> book = logbook::Logbook::Open(path, error, false);
        auto list = book->List(error);
        benchmark::DoNotOptimize(list);
    }
}

void BM_ListOneRunway(benchmark::State& state) {
    const std::string& path = HistoryLogbook();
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
    benchlogbook::RunSqlite3Shell(state);
}

} // namespace

BENCHMARK(BM_OpenAndListHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListOneRunway)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3Shell)->Unit(benchmark::kMillisecond);
