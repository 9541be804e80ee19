// A headless vrek-sim and one client connection to it, opened through the client library the
// way the trainer opens it (SimConnect.cfg in a fresh working directory).
#pragma once

#include "platform/simconnect/SimConnect.h"
#include "tests/approach/TempFolder.h"
#include "tests/support/SimProcess.h"

#include <optional>
#include <string>
#include <vector>

class SimConnection {
public:
    SimConnection();
    ~SimConnection();
    SimConnection(const SimConnection&) = delete;
    SimConnection& operator=(const SimConnection&) = delete;

    // False when the simulator did not start or the open failed; the test should stop.
    bool Open() const { return handle != nullptr; }
    HANDLE Handle() const { return handle; }
    vrektest::SimProcess& Sim() { return sim; }

    // Sends a call of no interest and waits until the simulator has logged it, so that every
    // call made before it has been logged too. Returns the calls seen before it, by name.
    std::vector<nlohmann::json> CallsBeforeFence();

private:
    vrektest::SimProcess sim;
    TempFolder folder;
    std::optional<WorkingDirectory> here;
    HANDLE handle = nullptr;
    DWORD fences = 0;
};
