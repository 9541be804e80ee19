#include "analysis/RunwayFrame.h"

#include <cmath>
#include <numbers>

namespace analysis {

namespace {

constexpr double kFeetPerDegree = 60.0 * 1852.0 / 0.3048;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Longitudes either side of the antimeridian stay a small difference apart.
double LongitudeDifference(double from, double to) {
    return std::remainder(to - from, 360.0);
}

struct EastNorth {
    double eastFt;
    double northFt;
};

EastNorth OffsetFt(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    return {LongitudeDifference(longitudeA, longitudeB) * kFeetPerDegree *
                std::cos(Radians(latitudeA)),
            (latitudeB - latitudeA) * kFeetPerDegree};
}

} // namespace

RunwayOffset OffsetFromThreshold(const AnalysisRunway& runway, double latitudeDeg,
                                 double longitudeDeg) {
    const EastNorth o =
        OffsetFt(runway.latitudeDeg, runway.longitudeDeg, latitudeDeg, longitudeDeg);
    const double s = std::sin(Radians(runway.headingTrueDeg));
    const double c = std::cos(Radians(runway.headingTrueDeg));
    return {o.eastFt * s + o.northFt * c, o.eastFt * c - o.northFt * s};
}

double DistanceFt(double latitudeA, double longitudeA, double latitudeB, double longitudeB) {
    const EastNorth o = OffsetFt(latitudeA, longitudeA, latitudeB, longitudeB);
    return std::hypot(o.eastFt, o.northFt);
}

} // namespace analysis
