/*
 * Turns raw observations into table rows: it times child processes, reads a live process's CPU
 * time and memory from /proc, reduces repeated timings to a percentile, and prints a figure beside
 * its anchor. The functions share no state, so callers may mix them in whatever order they need. A
 * reading that cannot be had comes back as 0 instead of an error.
 */
#include "bench/paths/Measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vrekbench {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank picks a value that was measured and does not interpolate: for p = 50, five
    // values give ceil(2.5) = 3, the third smallest, and four give the second. p = 0 gives rank 0,
    // which the clamp below lifts to 1.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * values.size()));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 50.0);
}

double CpuSeconds(pid_t pid) {
    // The scheduler's own account of each thread's time on a core, in nanoseconds: finer than
    // the clock ticks of /proc/PID/stat, which a process idling at 1 % moves only now and then.
    double total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    // With the error code, a process that has already gone gives an empty range and a total of 0,
    // not an exception.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpuNs = 0;
        if (in >> onCpuNs) {
            total += onCpuNs / 1e9;
        }
    }
    return total;
}

namespace {

// A figure in kB of /proc/PID/status, in MiB.
double StatusMiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // Searching at position 0 alone makes this a prefix test. stod then skips the blanks and
        // stops at the unit, so "VmRSS: 20480 kB" gives 20.0.
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0.0;
}

} // namespace

double ResidentMiB(pid_t pid) {
    return StatusMiB(pid, "VmRSS:");
}

double PeakResidentMiB(pid_t pid) {
    return StatusMiB(pid, "VmHWM:");
}

double RunMs(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const auto started = Clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path, and `argv` must
    // not be empty. The clock is already running, so creating the process counts too.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        return 0.0;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    posix_spawn_file_actions_destroy(&actions);
    return ms;
}

void PrintRow(const std::string& measure, double figure, double anchor, const std::string& unit) {
    char ratio[32] = "-"; // an anchor that costs nothing has no ratio
    if (anchor > 0) {
        std::snprintf(ratio, sizeof ratio, "%.2fx", figure / anchor);
    }
    std::printf("ROW\t%s\t%.3g %s\t%.3g %s\t%s\n", measure.c_str(), figure, unit.c_str(), anchor,
                unit.c_str(), ratio);
    // Piped output is buffered in blocks; the flush hands over the row before the next long
    // measure begins.
    std::fflush(stdout);
}

} // namespace vrekbench
