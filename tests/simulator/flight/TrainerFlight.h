// vrek-sim flown as the trainer flies it: a client that sets the weather, places the aircraft
// at a start, takes a flight sample every frame and asks once for the localizer when the wheels
// touch, until the simulator reports the roll's end (or a time is up).
#pragma once

#include "approach/Approach.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <functional>

namespace simulator::flight::testing {

// The nine values of one flight sample, in the trainer's order.
using SampleHandler = std::function<void(const double* values)>;

// Connects to the simulator the working folder points at and flies one approach from `start`,
// handing each flight sample to `onSample` when given. False when the connection fails or the
// flight does not end within `timeout`.
bool FlyLikeTheTrainer(vrektest::SimProcess& sim, const StartPosition& start, const char* metar,
                       bool untilStopped, std::chrono::milliseconds timeout,
                       const SampleHandler& onSample = {});

} // namespace simulator::flight::testing
