// World-size runway files (in the real column layout), written for a measure and removed after
// it. The airport looked up comes last.
#pragma once

#include <string>

namespace vrekbench {

inline constexpr int kWorldAirports = 19500;
inline constexpr int kRunwayEndsPerAirport = 4;

// 78,000 runway ends of 19,500 airports (or of `airports`), every number written in full;
// `lastCode` is the code of the last airport.
bool WriteWorldFile(const std::string& path, const std::string& lastCode,
                    int airports = kWorldAirports);

// As many runway ends as the real world file has (78,408), its lines as short as the real
// file's on average (31 % more lines per MiB than WriteWorldFile's): numbers of varying
// precision, few runways with an ILS. One airport in fifty begins with R, as the real file's
// Korean, Japanese and Pacific airports do, and those come right before the last, where a
// file sorted by code has them.
inline constexpr int kRealLayoutAirports = 19602;
bool WriteRealLayoutWorldFile(const std::string& path, const std::string& lastCode);

} // namespace vrekbench
