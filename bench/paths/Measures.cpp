#include "bench/paths/Measures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vrekbench {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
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
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpuNs = 0;
        if (in >> onCpuNs) {
            total += onCpuNs / 1e9;
        }
    }
    return total;
}

double ResidentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void PrintRow(const std::string& measure, double figure, double anchor, const std::string& unit) {
    char ratio[32] = "-"; // an anchor that costs nothing has no ratio
    if (anchor > 0) {
        std::snprintf(ratio, sizeof ratio, "%.2fx", figure / anchor);
    }
    std::printf("ROW\t%s\t%.3g %s\t%.3g %s\t%s\n", measure.c_str(), figure, unit.c_str(), anchor,
                unit.c_str(), ratio);
    std::fflush(stdout);
}

} // namespace vrekbench
