// The simulator's clock: visual frames at a fixed rate in real time. Each frame serves the due
// data requests of every client.
#pragma once

#include "simulator/server/SimServer.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace simulator {

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    // `rate` frames of 1/60 s of simulated time go by in each 1/60 s of real time;
    // `beforeServe` runs at the start of every frame, and the frame serves the clients' data
    // unless it answers false (the simulator is paused).
    FrameLoop(server::SimServer& server, Clock::time_point start, double rate = 1.0,
              std::function<bool()> beforeServe = {});

    // How long the caller may wait before the next frame is due.
    Clock::duration UntilNextFrame(Clock::time_point now) const;
    // Runs every frame due by `now`. A loop that fell far behind (the process was stopped)
    // starts afresh instead of running the missed frames in a burst.
    void RunDueFrames(Clock::time_point now);

    std::uint64_t frames() const { return frames_; }

private:
    void Frame();

    server::SimServer& server_;
    std::function<bool()> beforeServe_;
    Clock::duration period_;
    Clock::time_point next_;
    std::uint64_t frames_ = 0;
};

} // namespace simulator
