// The runway a followed simulator's aircraft flies to, as the window shows it: the one a
// placement was for, until the next placement; without one, the runway ahead, looked up again
// as the aircraft moves.
#pragma once

#include "simulator/world/Scenery.h"

namespace simulator::world {

class RunwayInSight {
public:
    // `scenery` outlives this.
    explicit RunwayInSight(const Scenery& scenery) : scenery_(scenery) {}

    // A placement, with the runway it is for (`RunwayOfPlacement`; none for one near no runway,
    // which leaves the runway ahead to be looked up).
    void Placed(const Threshold* runway) { placed_ = runway; }
    // Where the aircraft is after a frame.
    void Follow(const GeoPosition& p, double trueHeadingDeg);

    const Threshold* Runway() const { return placed_ != nullptr ? placed_ : ahead_; }
    // The runway the last placement was for (none: none, or no placement yet).
    const Threshold* PlacedRunway() const { return placed_; }

private:
    const Scenery& scenery_;
    LocalScenery local_;
    bool looked_ = false;
    const Threshold* placed_ = nullptr;
    const Threshold* ahead_ = nullptr;
};

} // namespace simulator::world
