/*
 * Holds the table of unit names and the arithmetic between units. FindUnit folds the client's text
 * with FoldName and looks it up; ConvertUnit goes through the base unit of the dimension by
 * multiplying with one factor and dividing by the other. FoldName also serves variable names and
 * input names, so all of them are compared in one form.
 */
#include "simulator/server/Units.h"

#include <array>
#include <cctype>

namespace simulator::server {

namespace {

struct NamedUnit {
    std::string_view name;
    Unit unit;
};

constexpr Unit kMeters{Dimension::Length, 1.0};
constexpr Unit kKilometers{Dimension::Length, 1000.0};
constexpr Unit kNauticalMiles{Dimension::Length, kMetresPerNm};
constexpr Unit kFeetPerSecond{Dimension::Speed, kMetresPerFoot};
constexpr Unit kMetersPerSecond{Dimension::Speed, 1.0};
constexpr Unit kMetersPerMinute{Dimension::Speed, 1.0 / 60.0};
// Metres per second in one km/h: 1000 m over 3600 s, so 36 km/h is 10 m/s.
constexpr Unit kKilometersPerHour{Dimension::Speed, 1.0 / 3.6};
constexpr Unit kMilesPerHour{Dimension::Speed, 0.44704};
constexpr Unit kRadians{Dimension::Angle, 1.0};

// Names must be written in lower case without outer blanks, because they are compared with an
// already folded string; "Feet" here would never match. Several spellings share one unit.
constexpr std::array kUnits{
    NamedUnit{"feet", kFeet},
    NamedUnit{"foot", kFeet},
    NamedUnit{"ft", kFeet},
    NamedUnit{"meters", kMeters},
    NamedUnit{"meter", kMeters},
    NamedUnit{"metres", kMeters},
    NamedUnit{"metre", kMeters},
    NamedUnit{"m", kMeters},
    NamedUnit{"kilometers", kKilometers},
    NamedUnit{"kilometer", kKilometers},
    NamedUnit{"km", kKilometers},
    NamedUnit{"nautical miles", kNauticalMiles},
    NamedUnit{"nautical mile", kNauticalMiles},
    NamedUnit{"nmiles", kNauticalMiles},
    NamedUnit{"nmile", kNauticalMiles},
    NamedUnit{"knots", kKnots},
    NamedUnit{"knot", kKnots},
    NamedUnit{"kts", kKnots},
    NamedUnit{"kt", kKnots},
    NamedUnit{"feet/minute", kFeetPerMinute},
    NamedUnit{"feet per minute", kFeetPerMinute},
    NamedUnit{"foot per minute", kFeetPerMinute},
    NamedUnit{"ft/min", kFeetPerMinute},
    NamedUnit{"feet/second", kFeetPerSecond},
    NamedUnit{"feet per second", kFeetPerSecond},
    NamedUnit{"foot per second", kFeetPerSecond},
    NamedUnit{"ft/s", kFeetPerSecond},
    NamedUnit{"meters/second", kMetersPerSecond},
    NamedUnit{"meters per second", kMetersPerSecond},
    NamedUnit{"meter per second", kMetersPerSecond},
    NamedUnit{"m/s", kMetersPerSecond},
    NamedUnit{"meters/minute", kMetersPerMinute},
    NamedUnit{"meters per minute", kMetersPerMinute},
    NamedUnit{"meter per minute", kMetersPerMinute},
    NamedUnit{"kilometers/hour", kKilometersPerHour},
    NamedUnit{"kilometers per hour", kKilometersPerHour},
    NamedUnit{"kilometer per hour", kKilometersPerHour},
    NamedUnit{"km/h", kKilometersPerHour},
    NamedUnit{"miles per hour", kMilesPerHour},
    NamedUnit{"mph", kMilesPerHour},
    NamedUnit{"degrees", kDegrees},
    NamedUnit{"degree", kDegrees},
    NamedUnit{"deg", kDegrees},
    NamedUnit{"radians", kRadians},
    NamedUnit{"radian", kRadians},
    NamedUnit{"rad", kRadians},
    NamedUnit{"seconds", kSeconds},
    NamedUnit{"second", kSeconds},
    NamedUnit{"number", kNumber},
    NamedUnit{"numbers", kNumber},
    NamedUnit{"bool", kBool},
    NamedUnit{"boolean", kBool},
    NamedUnit{"gforce", kNumber},
};

} // namespace

// Only the outer blanks go; those inside stay, so "feet  per minute" with two spaces is not found.
std::string FoldName(std::string_view name) {
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!name.empty() && blank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && blank(name.back())) {
        name.remove_suffix(1);
    }
    std::string folded(name);
    for (char& c : folded) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

std::optional<Unit> FindUnit(std::string_view name) {
    std::string folded = FoldName(name);
    for (const NamedUnit& u : kUnits) {
        if (u.name == folded) {
            return u.unit;
        }
    }
    return std::nullopt;
}

double ConvertUnit(double value, const Unit& from, const Unit& to) {
    // Tested first, since Bool and Number share the factor 1 and the next test would let 5 through
    // unchanged instead of as 1.
    if (to.isBool) {
        return value != 0.0 ? 1.0 : 0.0;
    }
    if (from.toBase == to.toBase) {
        return value; // exact, with no rounding on the way through the base unit
    }
    // 120 meters/minute to meters/second is 120 * (1/60) / 1 = 2. The dimensions are not compared
    // here; for variables UnitFits does that.
    return value * from.toBase / to.toBase;
}

} // namespace simulator::server
