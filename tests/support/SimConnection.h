// A headless vrek-sim and one client connection to it, opened the way the trainer opens it
// (SimConnect.cfg in a fresh working directory), for tests of what the simulator receives.
#pragma once

#include "tests/support/ClientFolder.h"
#include "tests/support/SimClient.h"
#include "tests/support/SimProcess.h"

#include <memory>
#include <vector>

namespace vrektest {

class SimConnection {
public:
    SimConnection();
    ~SimConnection();
    SimConnection(const SimConnection&) = delete;
    SimConnection& operator=(const SimConnection&) = delete;

    // False when the simulator did not start or the open failed; the test should stop.
    bool Open() const { return client_ && client_->Open(); }
    HANDLE Handle() const { return client_ ? client_->Handle() : nullptr; }
    SimProcess& Sim() { return sim_; }

    // Sends a call of no interest and waits until the simulator has logged it, so that every
    // call made before it has been logged too. Returns the calls seen before it, by name.
    std::vector<nlohmann::json> CallsBeforeFence();

private:
    SimProcess sim_;
    ClientFolder folder_;
    std::unique_ptr<SimClient> client_;
    DWORD fences_ = 0;
};

} // namespace vrektest
