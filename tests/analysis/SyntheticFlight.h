// Small flights whose measures are known by construction: the aircraft moves along a runway's
// centre line at a steady ground speed, its height given by a function of time, sampled at 60
// frames a second; on the ground wherever the height is not above zero.
#pragma once

#include "analysis/AnalysisSample.h"
#include "analysis/RunwayFrame.h"

#include <functional>
#include <vector>

namespace analysis::testing {

inline constexpr double kFrameS = 1.0 / 60.0;

// The runway every test flies to but the ones that turn it: 10,000 ft long, heading 090.
AnalysisRunway EastRunway();

struct FlightShape {
    AnalysisRunway runway = EastRunway();
    double startAlongFt = -6000.0; // where the first sample lies
    double rightFt = 0.0;          // right of the centre line, throughout
    double groundSpeedKt = 120.0;
    double seconds = 60.0;
    std::function<double(double t)> heightFt; // above the runway
    std::function<double(double t)> gForce = [](double) { return 1.0; };
    std::function<double(double t)> bankDeg = [](double) { return 0.0; };
    double cdi = 0.0; // with a localizer and glide slope throughout
    double gsi = 0.0;
};

std::vector<AnalysisSample> Fly(const FlightShape& shape);

// Where the position of `alongFt`, `rightFt` from the threshold lies.
void PositionAt(const AnalysisRunway& runway, double alongFt, double rightFt, double& latitude,
                double& longitude);

// The first on-ground sample.
std::size_t FirstContact(const std::vector<AnalysisSample>& samples);

} // namespace analysis::testing
