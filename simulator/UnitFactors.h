// The simulator's one set of unit factors and its one wrap of directions into [0, 360): the
// flight model computes in metres, seconds and radians, the server converts what it serves to
// the units clients ask for, and both take them from here.
#pragma once

#include <cmath>
#include <numbers>

namespace simulator {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerNm = 1852.0;
constexpr double kFeetPerNm = kMetresPerNm / kMetresPerFoot;
constexpr double kMpsPerKnot = kMetresPerNm / 3600.0;
constexpr double kMpsPerFpm = kMetresPerFoot / 60.0;
constexpr double kGravity = 9.80665;
constexpr double kRadPerDeg = std::numbers::pi / 180.0;

inline double Wrap360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

} // namespace simulator
