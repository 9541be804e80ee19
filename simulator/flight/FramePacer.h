// Frames at a fixed rate in real time: 1/60 s of simulated time in each 1/60 s / rate. A pacer
// that fell far behind (the process was stopped) starts afresh instead of running the missed
// frames in a burst.
#pragma once

#include "simulator/AircraftSource.h"

namespace simulator::flight {

class FramePacer {
public:
    FramePacer(SourceClock::time_point start, double rate);

    SourceClock::time_point NextDue() const { return next_; }
    // True, once per frame, while a frame is due by `now`.
    bool TakeDue(SourceClock::time_point now);

private:
    SourceClock::duration period_;
    SourceClock::time_point next_;
};

} // namespace simulator::flight
