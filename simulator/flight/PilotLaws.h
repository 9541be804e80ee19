// The control laws the built-in automatic pilot flies the flight model by: pitch for a vertical
// speed, thrust for an airspeed. The track laws every pilot shares are the world's.
#pragma once

#include "simulator/flight/FlightModel.h"
#include "simulator/world/TrackLaws.h"

namespace simulator::flight {

// The pitch at which the wings give the vertical speed asked for (m/s, up positive) and its
// rate of change (m/s^2) in the current bank, corrected by the error left over.
double PitchForVerticalSpeed(const AircraftState& s, const Environment& env, double vsMps,
                             double vsRateMps2 = 0.0);

// The thrust (0 to 1) that holds or reaches an indicated airspeed.
double ThrustForSpeed(const AircraftState& s, const Environment& env, double indicatedMps);

} // namespace simulator::flight
