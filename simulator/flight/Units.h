// The angle helpers of the flight model, and the simulator's unit factors under its name. The model
// computes in metres, seconds and radians; the variables it serves are in feet, knots, degrees and
// feet per minute.
#pragma once

#include "simulator/UnitFactors.h"

namespace simulator::flight {

using simulator::kFeetPerNm;
using simulator::kGravity;
using simulator::kMetresPerFoot;
using simulator::kMetresPerNm;
using simulator::kMpsPerFpm;
using simulator::kMpsPerKnot;
using simulator::kRadPerDeg;

inline double Radians(double degrees) {
    return degrees * kRadPerDeg;
}
inline double Degrees(double radians) {
    return radians / kRadPerDeg;
}

// Brings an angle difference into [-180, 180).
inline double Wrap180(double degrees) {
    return Wrap360(degrees + 180.0) - 180.0;
}

inline double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Moves value toward target as a first-order lag with time constant tau, never faster than
// maxRate per second.
inline double Approach(double value, double target, double tau, double maxRate, double dt) {
    double rate = Clamp((target - value) / tau, -maxRate, maxRate);
    double next = value + rate * dt;
    return (target - value) * (target - next) < 0.0 ? target : next;
}

} // namespace simulator::flight
