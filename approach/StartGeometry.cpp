#include "approach/RunwayLine.h"

#include <cmath>

namespace {

// Degrees to radians as the approach geometry has always used it, on purpose not the full
// value of pi/180: every start the pilot has flown is placed with it.
constexpr double kRadiansPerDegree = 0.01745329;

struct PatternRow {
    double distance;        // nautical miles out along the extended centre line
    double sideBearing;     // added to the outbound bearing for the side offset
    double sideDistance;    // nautical miles to the side, 0 for straight-in
    double turn;            // added to the approach heading, then wrapped; 0 keeps it as it is
    std::int32_t height;    // feet above the runway
    std::uint32_t airspeed; // knots
};

constexpr PatternRow kPatterns[] = {
    {4.0, 0.0, 0.0, 0.0, 1270, 150},     // Pattern4NM
    {8.0, 0.0, 0.0, 0.0, 2540, 160},     // Pattern8NM
    {12.0, 0.0, 0.0, 0.0, 3810, 180},    // Pattern12NM
    {12.0, 90.0, 1.5, 30.0, 3810, 180},  // Pattern12NMLeft
    {12.0, -90.0, 1.5, -30.0, 3810, 180} // Pattern12NMRight
};

} // namespace

GeoPoint OffsetPoint(GeoPoint origin, double bearing, double distance) {
    const double b = bearing * kRadiansPerDegree;
    GeoPoint result;
    result.latitude = std::cos(b) * distance / 60.0 + origin.latitude;
    result.longitude =
        (std::sin(b) * distance / 60.0) / std::cos(origin.latitude * kRadiansPerDegree) +
        origin.longitude;
    return result;
}

double WrapAngle(double degrees) {
    if (degrees < 0.0) {
        degrees += 360.0;
    }
    if (degrees > 360.0) {
        degrees -= 360.0;
    }
    return degrees;
}

std::optional<StartPosition> StartPositionFor(const RunwayRecord& runway, ApproachPattern pattern) {
    if (pattern < Pattern4NM || pattern > Pattern12NMRight) {
        return std::nullopt;
    }
    const PatternRow& row = kPatterns[pattern];
    // Added as 32-bit integers, wrapping rather than overflowing.
    const auto altitude = static_cast<std::int32_t>(static_cast<std::uint32_t>(runway.elevation) +
                                                    static_cast<std::uint32_t>(row.height));
    if (altitude < 0) {
        return std::nullopt;
    }
    const double heading = WrapAngle(runway.headingOffset + runway.heading);
    const double outbound = WrapAngle(heading + 180.0);
    GeoPoint start = OffsetPoint({runway.latitude, runway.longitude}, outbound, row.distance);
    if (row.sideDistance != 0.0) {
        start = OffsetPoint(start, WrapAngle(outbound + row.sideBearing), row.sideDistance);
    }
    StartPosition position{};
    position.Latitude = start.latitude;
    position.Longitude = start.longitude;
    position.Altitude = static_cast<double>(altitude);
    position.Pitch = 2.0;
    position.Bank = 0.0;
    // A straight-in start flies the approach heading itself, unwrapped a second time.
    position.Heading = row.turn != 0.0 ? WrapAngle(heading + row.turn) : heading;
    position.OnGround = 0;
    position.Airspeed = row.airspeed;
    return position;
}
