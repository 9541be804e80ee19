// A client flying vrek-sim as the trainer does: it sets the weather, places the aircraft at a
// start, takes a flight sample every frame and asks once for the localizer when the wheels
// touch, until the simulator reports the roll's end (or a time is up).
#pragma once

#include "approach/Approach.h"
#include "platform/simconnect/SimConnect.h"
#include "tests/support/SimProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace simulator::flight::testing {

// A temporary working folder with the fixture runway file and a SimConnect.cfg for `port`;
// the test's working folder while it lives.
class ClientFolder {
public:
    ClientFolder();
    ~ClientFolder();
    ClientFolder(const ClientFolder&) = delete;
    ClientFolder& operator=(const ClientFolder&) = delete;

    void PointAt(std::uint16_t port) const;
    std::filesystem::path File(const char* name) const { return path_ / name; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Opens a client with the trainer's definitions that takes a flight sample every frame;
// nullptr when the open fails.
HANDLE OpenFlightClient();
// Reads what has come for `h` for a while, ignoring it.
void ReadFor(HANDLE h, std::chrono::milliseconds time);

// The nine values of one flight sample, in the trainer's order.
using SampleHandler = std::function<void(const double* values)>;

// Connects to the simulator the folder points at and flies one approach from `start`, handing
// each flight sample to `onSample` when given. False when the connection fails or the flight
// does not end within `timeout`.
bool FlyLikeTheTrainer(vrektest::SimProcess& sim, const StartPosition& start, const char* metar,
                       bool untilStopped, std::chrono::milliseconds timeout,
                       const SampleHandler& onSample = {});

} // namespace simulator::flight::testing
