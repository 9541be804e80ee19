// What a fault test measures of the link under one attack, printed as one table line.
#pragma once

#include <cstddef>
#include <string>

// The resident memory of this process, in bytes.
std::size_t ResidentBytes();

// AddressSanitizer keeps freed memory in its quarantine, so resident memory grows with every
// free there and says nothing about what the link holds; the other builds judge it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentMemoryTellsWhatIsHeld = false;
#else
inline constexpr bool kResidentMemoryTellsWhatIsHeld = true;
#endif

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
