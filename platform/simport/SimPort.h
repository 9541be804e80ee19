// The port through which the trainer's logic asks the simulator for what it needs: place the
// user aircraft, send flight samples, send the localizer once, set the weather, show a text,
// and whether it is connected at all. The link implements it over the client library; tests
// and the replay tool use the recording fake. Nothing here knows the client library.
#pragma once

#include "platform/simport/StartPosition.h"

#include <cstdint>
#include <string>

namespace platform::simport {

// The client event the simulator sends for the placement hot key, Ctrl+Shift+A.
inline constexpr std::uint32_t kHotKeyEvent = 1;

class SimPort {
public:
    virtual ~SimPort() = default;

    // True while the connection is open. Either thread.
    virtual bool IsConnected() = 0;

    // Link thread only: the thread that owns the connection makes these calls itself.
    // Moves the user aircraft to `position`.
    virtual void PlaceUserAircraft(const StartPosition& position) = 0;
    // Takes the place of the running flight-sample request: samples go on every visual frame
    // after `origin` frames.
    virtual void RequestFlightSamples(std::uint32_t origin) = 0;
    // Asks once for the localizer sample.
    virtual void RequestLocalizerSample() = 0;

    // Window thread: these may meet a connection the link is closing, and then fail.
    // Makes the weather global and sets the observation `metar`, blended in over
    // `transitionSeconds`; true when both went through.
    virtual bool SetGlobalWeather(const std::string& metar, std::uint32_t transitionSeconds) = 0;
    // Scrolls `text` across the simulator's screen for `seconds`.
    virtual void ShowText(const std::string& text, float seconds) = 0;
};

// The port the logic uses: the one installed last, or, before any or after a null one, a port
// with no simulator behind it (never connected, every call does nothing or fails).
SimPort& CurrentSimPort();
void InstallSimPort(SimPort* port);

} // namespace platform::simport
