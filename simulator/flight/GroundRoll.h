// The aircraft on its wheels: steering, braking and lifting off again. Part of the flight
// model; FlightModel.h is the way in.
#pragma once

#include "simulator/flight/FlightModel.h"

namespace simulator::flight {

void StepOnGround(AircraftState& s, const Controls& c, const Environment& env, double dt);

} // namespace simulator::flight
