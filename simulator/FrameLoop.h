// The simulator's clock is its aircraft source: a frame runs whenever the source has one ready,
// and each frame serves the due data requests of every client from the one served record.
// Input events the source raised go to the clients that mapped them.
#pragma once

#include "simulator/AircraftSource.h"
#include "simulator/SourceFrame.h"
#include "simulator/server/SimServer.h"

#include <cstdint>
#include <functional>

namespace simulator {

class FrameLoop {
public:
    using Clock = SourceClock;

    // `beforeFrame` runs at the start of every frame (the window's input is taken there).
    FrameLoop(server::SimServer& server, server::SimWorld& world, AircraftSource& source,
              std::function<void()> beforeFrame = {});

    // What to wait on before the next frame may be ready.
    FrameWait Wait(Clock::time_point now) const { return source_.Wait(now); }
    // Runs every frame the source has ready by `now`, each once.
    void RunReadyFrames(Clock::time_point now);

    std::uint64_t frames() const { return frames_; }

private:
    void Frame();

    server::SimServer& server_;
    AircraftSource& source_;
    SourceFrame step_;
    std::function<void()> beforeFrame_;
    std::uint64_t frames_ = 0;
};

} // namespace simulator
