// Flat-earth positions around a reference point, one nautical mile being one minute of arc:
// the same approximation the trainer uses for its start positions, so a start computed there
// lies exactly where this model measures it.
#pragma once

namespace simulator::world {

struct GeoPosition {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
};

// Metres east and north of a reference point.
struct LocalOffset {
    double eastM = 0.0;
    double northM = 0.0;
};

LocalOffset OffsetFrom(const GeoPosition& origin, const GeoPosition& p);
GeoPosition MoveBy(const GeoPosition& p, double eastM, double northM);
double DistanceM(const GeoPosition& a, const GeoPosition& b);

// Along and across a line through origin on a true bearing: along positive in the bearing's
// direction, cross positive to its right.
struct LineOffset {
    double alongM = 0.0;
    double crossM = 0.0;
};

LineOffset OffsetAlong(const GeoPosition& origin, double bearingDeg, const GeoPosition& p);
GeoPosition PointAlong(const GeoPosition& origin, double bearingDeg, double alongM);

} // namespace simulator::world
