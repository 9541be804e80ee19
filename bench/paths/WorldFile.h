// A world-size runway file (78,000 runway ends of 19,500 airports in the real column layout),
// written for a measure and removed after it. The airport looked up comes last.
#pragma once

#include <string>

namespace vrekbench {

inline constexpr int kWorldAirports = 19500;
inline constexpr int kRunwayEndsPerAirport = 4;

// Writes the file; `lastCode` is the code of its last airport.
bool WriteWorldFile(const std::string& path, const std::string& lastCode);

} // namespace vrekbench
