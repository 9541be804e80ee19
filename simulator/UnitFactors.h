// The simulator's one set of unit factors and angle helpers: every source computes in metres,
// seconds and radians, the server converts what it serves to the units clients ask for, and all
// take their factors, wraps and limits from here.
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

inline double Radians(double degrees) {
    return degrees * kRadPerDeg;
}
inline double Degrees(double radians) {
    return radians / kRadPerDeg;
}

// Brings a direction into [0, 360).
inline double Wrap360(double degrees) {
    double a = std::fmod(degrees, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}
// Brings an angle difference into [-180, 180).
inline double Wrap180(double degrees) {
    return Wrap360(degrees + 180.0) - 180.0;
}

inline double Clamp(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace simulator
