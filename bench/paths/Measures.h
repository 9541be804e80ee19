// What every path measure shares: percentiles, a process's CPU time and memory read from
// /proc, and the one output line scripts/bench gathers into its table.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vrekbench {

using Clock = std::chrono::steady_clock;

// The p-th percentile (0..100) of `values`, nearest rank; 0 for none.
double Percentile(std::vector<double> values, double p);
double Median(std::vector<double> values);

// User plus system CPU time the process (all its threads) has used so far, in seconds.
double CpuSeconds(pid_t pid);
// Its resident set in MiB, and the most it has been.
double ResidentMiB(pid_t pid);
double PeakResidentMiB(pid_t pid);

// Wall time of one whole process, its output thrown away; 0 when it cannot start.
double RunMs(const std::vector<std::string>& argv);

// One row of the table: measure, figure, anchor, ratio (figure over anchor).
void PrintRow(const std::string& measure, double figure, double anchor, const std::string& unit);

} // namespace vrekbench
