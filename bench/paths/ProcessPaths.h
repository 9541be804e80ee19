// Measures of whole processes: the trainer idling, vrek-sim serving many clients, the trainer's
// start, and the runway lookup as a command. Each prints ROW lines for scripts/bench.
#pragma once

#include <string>

namespace vrekbench {

struct Programs {
    std::string sim;         // vrek-sim
    std::string trainer;     // the trainer, run on the offscreen platform
    std::string tool;        // vrek-tool
    std::string anchor;      // bench_anchor: bare sleep loops
    std::string emptyWindow; // bench_empty_window
};

int MeasureIdle(const Programs& programs, double seconds);
int MeasureSimClients(const Programs& programs, double seconds);
int MeasureTrainerStart(const Programs& programs, int repetitions);
int MeasureLookupProcess(const Programs& programs, int repetitions);

} // namespace vrekbench
