// The angle helpers of the flight model. The model computes in metres, seconds and radians with the
// simulator's unit factors; the record it serves is in feet, knots, degrees and feet per minute.
#pragma once

#include "simulator/UnitFactors.h"

namespace simulator::flight {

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
