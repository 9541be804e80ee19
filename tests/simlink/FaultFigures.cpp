#include "tests/simlink/FaultFigures.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

bool ResidentFlat(std::size_t first, std::size_t last) {
    return last <= first + std::max<std::size_t>(first / 10, 8u << 20);
}

void PrintFaultLine(const FaultFigures& f) {
    constexpr double kMiB = 1024.0 * 1024.0;
    std::printf("| %s | %s | %.1f -> %.1f MiB | %.2f ms | %.1f ms | %.1f ms | %s | %s |\n",
                f.attack.c_str(), f.load.c_str(), static_cast<double>(f.rssFirst) / kMiB,
                static_cast<double>(f.rssLast) / kMiB, f.slowestCallMs, f.latestTickMs, f.closeMs,
                f.status.c_str(), f.passed ? "held" : "FAILED");
    std::fflush(stdout);
}
