// Measures that run the trainer's link in this process against vrek-sim; each prints one
// latency in milliseconds a line and returns the exit code.
#pragma once

#include <string>

namespace vrekbench {

int MeasureSampleToMonitor(const std::string& simPath, double seconds);
int MeasureHotKeyToPlacement(const std::string& simPath, int presses);

} // namespace vrekbench
