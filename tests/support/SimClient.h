// A client of vrek-sim through the client library, as the trainer is one: opened under the
// trainer's name from the working directory's SimConnect.cfg (see ClientFolder), with the
// trainer's own definitions and requests, and the calls the trainer makes. It is the one place
// outside the link and the client library's own tests that calls the client library, so a test
// or a benchmark that needs a client of its own takes this one.
#pragma once

#include "platform/simconnect/SimConnect.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace vrektest {

// One data message: the request it answers and its values (a flight sample's nine, in the
// trainer's order).
using SampleHandler = std::function<void(SIMCONNECT_DATA_REQUEST_ID request, const double*)>;

class SimClient {
public:
    // Opens the connection; Open() tells whether it was opened.
    SimClient();
    // Closes the connection unless it was handed on.
    ~SimClient();
    SimClient(const SimClient&) = delete;
    SimClient& operator=(const SimClient&) = delete;

    bool Open() const { return handle_ != nullptr; }
    HANDLE Handle() const { return handle_; }
    // Hands the connection to whoever closes it from now on (the link's own close).
    HANDLE Release();
    void Close();

    // The trainer's placement, flight sample and localizer sample definitions, under its ids.
    void DefineLikeTheTrainer();
    // The flight sample on every visual frame, as the trainer asks for it.
    void RequestFlightSamples();
    void RequestLocalizerOnce();

    bool Place(const SIMCONNECT_DATA_INITPOSITION& position);
    // Global weather mode, then the observation at once.
    bool SetWeather(const std::string& metar);
    bool Print(const std::string& text);
    bool MapClientEvent(SIMCONNECT_CLIENT_EVENT_ID id, const char* simEvent);

    // Reads what comes for up to `time`, handing each data message to `onSample`, until `done`
    // holds after a read or the simulator quits. True when `done` held.
    bool Read(std::chrono::milliseconds time, const SampleHandler& onSample = {},
              const std::function<bool()>& done = {});
    // Hands what has come to `proc`, as the trainer's link thread does.
    void DispatchTo(DispatchProc proc, void* context);
    // True once the simulator has said it quits.
    bool QuitSeen() const { return quit_; }

private:
    static void Deliver(SIMCONNECT_RECV* data, DWORD size, void* context);

    HANDLE handle_ = nullptr;
    const SampleHandler* onSample_ = nullptr;
    bool quit_ = false;
};

// A client with the trainer's definitions that takes a flight sample every frame; nullptr when
// the open fails.
std::unique_ptr<SimClient> OpenFlightClient();

} // namespace vrektest
