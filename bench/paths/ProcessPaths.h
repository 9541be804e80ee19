// Measures of whole processes: the trainer idling, vrek-sim serving many clients, the trainer's
// start, and the runway lookup as a command. Each prints ROW lines for scripts/bench.
#pragma once

#include "bench/paths/RawClient.h"

#include <cstdint>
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
// The least the link's idle loop can do: one receive of what arrived from vrek-sim at `port`,
// then a sleep of `sleepMs`, until the simulator goes; the idle measure's anchors, one with
// the 60 Hz sample asked for and one with a connection that stays quiet (the receive's own
// cost without the data and its acknowledgement).
int RunReceiveLoop(std::uint16_t port, int sleepMs, RawClient::Asks asks);
int MeasureSimClients(const Programs& programs, double seconds);
int MeasureTrainerStart(const Programs& programs, int repetitions);
int MeasureLookupProcess(const Programs& programs, int repetitions);
// vrek-sim as the FlightGear gateway beside a bare UDP hop, lines for `seconds`.
int MeasureGateway(const Programs& programs, double seconds);

} // namespace vrekbench
