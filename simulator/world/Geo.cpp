/*
 * Converts between degrees and metres by scaling latitude with a fixed factor and longitude with
 * that factor times the cosine of the reference point's latitude. OffsetFrom and MoveBy are
 * inverses about the same reference point, apart from rounding. The other functions build on these
 * two, so a change to the scaling must be made in both.
 */
#include "simulator/world/Geo.h"

#include "simulator/UnitFactors.h"

#include <cmath>

namespace simulator::world {

namespace {

constexpr double kMetresPerDegree = 60.0 * kMetresPerNm;

} // namespace

LocalOffset OffsetFrom(const GeoPosition& origin, const GeoPosition& p) {
    double north = (p.latitudeDeg - origin.latitudeDeg) * kMetresPerDegree;
    double east = (p.longitudeDeg - origin.longitudeDeg) * kMetresPerDegree *
                  std::cos(Radians(origin.latitudeDeg));
    return {east, north};
}

GeoPosition MoveBy(const GeoPosition& p, double eastM, double northM) {
    GeoPosition r;
    r.latitudeDeg = p.latitudeDeg + northM / kMetresPerDegree;
    r.longitudeDeg = p.longitudeDeg + eastM / (kMetresPerDegree * std::cos(Radians(p.latitudeDeg)));
    return r;
}

// The cosine comes from a's latitude, so swapping a and b can change the result slightly.
double DistanceM(const GeoPosition& a, const GeoPosition& b) {
    LocalOffset o = OffsetFrom(a, b);
    return std::hypot(o.eastM, o.northM);
}

// Rotates the east and north offset onto the line. On bearing 90, a point 100 m south of origin
// has northM -100 and gets crossM +100, to the right.
LineOffset OffsetAlong(const GeoPosition& origin, double bearingDeg, const GeoPosition& p) {
    LocalOffset o = OffsetFrom(origin, p);
    double s = std::sin(Radians(bearingDeg));
    double c = std::cos(Radians(bearingDeg));
    return {o.eastM * s + o.northM * c, o.eastM * c - o.northM * s};
}

GeoPosition PointAlong(const GeoPosition& origin, double bearingDeg, double alongM) {
    return MoveBy(origin, alongM * std::sin(Radians(bearingDeg)),
                  alongM * std::cos(Radians(bearingDeg)));
}

} // namespace simulator::world
