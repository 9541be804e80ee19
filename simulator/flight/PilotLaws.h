// The control laws the automatic pilot flies by: pitch for a vertical speed, thrust for an
// airspeed, bank for a ground track, and the track that joins a centre line.
#pragma once

#include "simulator/flight/FlightModel.h"

namespace simulator::flight {

// The pitch at which the wings give the vertical speed asked for (m/s, up positive) and its
// rate of change (m/s^2) in the current bank, corrected by the error left over.
double PitchForVerticalSpeed(const AircraftState& s, const Environment& env, double vsMps,
                             double vsRateMps2 = 0.0);

// The thrust (0 to 1) that holds or reaches an indicated airspeed.
double ThrustForSpeed(const AircraftState& s, const Environment& env, double indicatedMps);

// The bank (right positive) that turns the ground track onto the track asked for.
double BankForTrack(double desiredTrackDeg, double groundTrackDeg, double limitDeg);

// The track that joins the line `offsetM` right of a centre line from `crossM` right of it,
// at most 30 degrees across it.
double JoiningTrack(double courseDeg, double crossM, double offsetM);

} // namespace simulator::flight
