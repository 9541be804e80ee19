/*
 * Checks a whole aircraft record against fixed limits: first the fields listed in a table, then
 * both needles of each nav radio. It stops at the first value outside, so the order of the table
 * decides which name is reported when several are wrong.
 */
#include "simulator/server/ServedRange.h"

#include <cmath>

namespace simulator::server {

namespace {

// One row of the table; the member pointer lets a single loop check different fields. Both limits
// are inclusive.
struct Range {
    const char* name;
    double ServedAircraft::*field;
    double low;
    double high;
};

// Wide enough for any flight and any way of writing an angle, narrow enough that every
// quantity derived from them stays a number.
constexpr Range kRanges[] = {
    {"PLANE LATITUDE", &ServedAircraft::latitude, -90.0, 90.0},
    {"PLANE LONGITUDE", &ServedAircraft::longitude, -180.0, 180.0},
    {"PLANE ALTITUDE", &ServedAircraft::altitude, -2000.0, 200000.0},
    {"GROUND ALTITUDE", &ServedAircraft::groundAltitude, -2000.0, 100000.0},
    {"PLANE PITCH DEGREES", &ServedAircraft::pitch, -360.0, 360.0},
    {"PLANE BANK DEGREES", &ServedAircraft::bank, -360.0, 360.0},
    {"PLANE HEADING DEGREES TRUE", &ServedAircraft::headingTrue, -360.0, 720.0},
    {"MAGVAR", &ServedAircraft::magneticVariation, -180.0, 180.0},
    {"GPS GROUND TRUE TRACK", &ServedAircraft::groundTrackTrue, -360.0, 720.0},
    {"GROUND VELOCITY", &ServedAircraft::groundVelocity, -2000.0, 2000.0},
    {"AIRSPEED INDICATED", &ServedAircraft::airspeedIndicated, -2000.0, 2000.0},
    {"AIRSPEED TRUE", &ServedAircraft::airspeedTrue, -2000.0, 2000.0},
    {"VERTICAL SPEED", &ServedAircraft::verticalSpeed, -100000.0, 100000.0},
};
// Applies to either side of zero, for both needles.
constexpr double kNeedleLimit = 1000.0;

bool Within(double v, double low, double high) {
    // NaN and the infinities fail whatever the limits are.
    return std::isfinite(v) && v >= low && v <= high;
}

} // namespace

const char* OutOfRangeField(const ServedAircraft& a) {
    for (const Range& r : kRanges) {
        if (!Within(a.*r.field, r.low, r.high)) {
            return r.name;
        }
    }
    for (const NavRadio& nav : a.nav) {
        if (!Within(nav.cdi, -kNeedleLimit, kNeedleLimit)) {
            // The name is the same for each radio, so it does not tell which one was at fault.
            return "NAV CDI";
        }
        if (!Within(nav.gsi, -kNeedleLimit, kNeedleLimit)) {
            return "NAV GSI";
        }
    }
    return nullptr;
}

} // namespace simulator::server
