// The unit strings a client may ask for, and conversion between them. Each unit is a factor to
// the base of its dimension (metres, metres per second, radians); Bool is a number that is 1
// for any value other than 0.
#pragma once

#include "simulator/UnitFactors.h"

#include <optional>
#include <string>
#include <string_view>

namespace simulator::server {

enum class Dimension { Length, Speed, Angle, Time, Scalar };

struct Unit {
    Dimension dimension;
    double toBase;
    bool isBool = false;
};

constexpr Unit kFeet{Dimension::Length, kMetresPerFoot};
constexpr Unit kKnots{Dimension::Speed, kMpsPerKnot};
constexpr Unit kFeetPerMinute{Dimension::Speed, kMpsPerFpm};
constexpr Unit kDegrees{Dimension::Angle, kRadPerDeg};
constexpr Unit kSeconds{Dimension::Time, 1.0};
constexpr Unit kNumber{Dimension::Scalar, 1.0};
constexpr Unit kBool{Dimension::Scalar, 1.0, true};

// Names compare without regard to case or surrounding blanks; unknown names give nothing.
std::optional<Unit> FindUnit(std::string_view name);

// A value in `from` expressed in `to`; both must share a dimension.
double ConvertUnit(double value, const Unit& from, const Unit& to);

// Lower case, without leading and trailing blanks: the form names are compared in.
std::string FoldName(std::string_view name);

} // namespace simulator::server
