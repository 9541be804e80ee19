// What a fault test measures of the link under one attack, printed as one table line.
#pragma once

#include <cstddef>
#include <string>

// The resident memory of this process, in bytes.
std::size_t ResidentBytes();

struct FaultFigures {
    std::string attack;
    std::string load; // what the attack did, in its own units
    std::size_t rssFirst = 0;
    std::size_t rssLast = 0;
    double slowestCallMs = 0;
    double latestTickMs = 0;
    double closeMs = 0; // how long the window's end waited for the link
    std::string status;
    bool passed = false;
};

// Flat: the last figure at most a tenth (or 8 MiB, whichever is more) above the first.
bool ResidentFlat(std::size_t first, std::size_t last);

// "| attack | load | RSS first -> last MiB | slowest window call | latest tick | close | status
// | outcome |" on standard output.
void PrintFaultLine(const FaultFigures& figures);
