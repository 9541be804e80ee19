// A placement written to a running flight simulator is written again until a frame shows the
// aircraft there: such a simulator drops position writes while it loads or settles an aircraft.
#pragma once

#include "simulator/world/Geo.h"

#include <chrono>

namespace simulator::world {

// How near the aircraft must be to where it was placed for the placement to have been taken.
constexpr double kPlacedWithinM = 1000.0;

class PlacementRetry {
public:
    using Clock = std::chrono::steady_clock;
    enum class Step { Taken, Wait, Again, GiveUp };

    PlacementRetry(const GeoPosition& at, Clock::time_point sentAt) : at_(at), lastSent_(sentAt) {}
    // After a frame that shows the aircraft `here`: what to do with the placement now. On Again
    // the caller writes it once more, which is counted.
    Step After(const GeoPosition& here, Clock::time_point now);
    int Sent() const { return sent_; }

private:
    GeoPosition at_;
    Clock::time_point lastSent_;
    int sent_ = 1;
};

} // namespace simulator::world
