// FlightGear's aircraft in the simulator's terms: the served record from one stream sample.
// FlightGear's pitch is nose-up positive and its roll right-wing-down positive, where the
// simulator's are nose-down and left-wing-down; on-ground is any wheel bearing weight; the
// airspeed is JSBSim's calibrated one (the cockpit instrument lags); vertical speed comes from
// the velocity in feet per second, not the lagging instrument; NAV needles are scaled to the
// simulator's +-127 and +-119; G FORCE is JSBSim's normal load factor and the clock its own.
#pragma once

#include "simulator/ServedAircraft.h"
#include "simulator/flightgear/StreamSample.h"

namespace simulator::flightgear {

void MapSample(const StreamSample& s, ServedAircraft& a);

} // namespace simulator::flightgear
