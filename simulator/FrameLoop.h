// vrek-sim's executive. The simulator's clock is its aircraft source: a frame runs whenever the
// source has one ready, and each frame takes the inputs (the window's keys, hand controls and
// pause), advances the source with the hold passed in, and serves the due data requests of
// every client from the one served record. Input events the source raised go to the clients
// that mapped them.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/EventLog.h"
#include "simulator/FrameState.h"
#include "simulator/SourceFrame.h"
#include "simulator/UiBridge.h"
#include "simulator/server/SimServer.h"

#include <cstdint>

namespace simulator {

// The hand controls and the pause as the window's keys and joystick moved them; a source
// without hand controls leaves them.
void TakeHandInput(UiBridge& ui, AircraftSource& source, FrameState& state);

class FrameLoop {
public:
    using Clock = SourceClock;

    // `ui` is the window's bridge, or null without a window.
    FrameLoop(server::SimServer& server, server::SimWorld& world, AircraftSource& source,
              EventLog& log, UiBridge* ui = nullptr);

    // What to wait on before the next frame may be ready.
    FrameWait Wait(Clock::time_point now) const { return source_.Wait(now); }
    void SideReady(bool ready) { source_.SideReady(ready); }
    // Runs every frame the source has ready by `now`, each once.
    void RunReadyFrames(Clock::time_point now);

    FrameState& State() { return step_.State(); }
    std::uint64_t frames() const { return frames_; }

private:
    void Frame();

    server::SimServer& server_;
    AircraftSource& source_;
    SourceFrame step_;
    UiBridge* ui_;
    std::uint64_t frames_ = 0;
};

} // namespace simulator
