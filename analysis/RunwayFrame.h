// The armed runway end as the analysis measures from it, and where a position lies from its
// threshold: feet along the landing direction (negative before the threshold) and feet right
// of the centre line. Flat earth around the threshold, one nautical mile being one minute of
// arc, the approximation the start positions are computed with.
#pragma once

#include <string>

namespace analysis {

struct AnalysisRunway {
    std::string airport;
    std::string label;
    double latitudeDeg = 0.0; // the threshold
    double longitudeDeg = 0.0;
    double elevationFt = 0.0;
    double headingTrueDeg = 0.0;
    double lengthFt = 0.0;

    bool operator==(const AnalysisRunway&) const = default;
};

struct RunwayOffset {
    double alongFt = 0.0;
    double rightFt = 0.0;
};

RunwayOffset OffsetFromThreshold(const AnalysisRunway& runway, double latitudeDeg,
                                 double longitudeDeg);

// Feet between two positions on the same flat earth.
double DistanceFt(double latitudeA, double longitudeA, double latitudeB, double longitudeB);

} // namespace analysis
