// A scripted pilot flying by hand from the samples it is served, as a pilot flies by the
// instruments: a 3-degree descent at 140 kt, a flare from 30 ft with the power off, then the
// brakes. Its only outputs are control positions, so it flies vrek-sim through the `control`
// command as it flies the flight model directly.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/flight/HandControls.h"

namespace simulator::flight::testing {

class HandScript {
public:
    // The controls for the next frame, from the sample of this one.
    HandControls Next(const ServedAircraft& sample);
    bool Flaring() const { return flaring_; }
    bool Landed() const { return landed_; }

private:
    bool flaring_ = false;
    bool landed_ = false;
};

} // namespace simulator::flight::testing
