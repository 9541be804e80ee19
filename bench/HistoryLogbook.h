// The logbook of 100,000 landings the history benchmarks read, and the sqlite3 shell reading the
// same rows beside them.
#pragma once

#include <benchmark/benchmark.h>
#include <string>

namespace benchlogbook {

inline constexpr int kLandings = 100000;

// Made once per run: landings at four runways, without samples (the list never reads the
// records), each in its own transaction as the trainer writes them (a minute or two).
const std::string& HistoryLogbook();

// sqlite3 -batch FILE SQL > /dev/null on the list's columns: what a script would pay.
void RunSqlite3Shell(benchmark::State& state);

} // namespace benchlogbook
