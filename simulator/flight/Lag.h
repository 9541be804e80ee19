// The flight model's lag, on the simulator's units and angle helpers.
#pragma once

#include "simulator/UnitFactors.h"

namespace simulator::flight {

// Moves value toward target as a first-order lag with time constant tau, never faster than
// maxRate per second.
inline double Approach(double value, double target, double tau, double maxRate, double dt) {
    double rate = Clamp((target - value) / tau, -maxRate, maxRate);
    double next = value + rate * dt;
    return (target - value) * (target - next) < 0.0 ? target : next;
}

} // namespace simulator::flight
