/*
 * Generates the samples for the tests from a FlightShape. Fly steps through time, places the
 * aircraft with PositionAt, and derives height, vertical speed and ground contact from the one
 * height function, so these agree with each other. The caller has to set that function, as it has
 * no default.
 */
#include "tests/analysis/SyntheticFlight.h"

#include <cmath>
#include <numbers>

namespace analysis::testing {

namespace {

// Sixty nautical miles to a degree of latitude, about 364,567 ft.
constexpr double kFeetPerDegree = 60.0 * 1852.0 / 0.3048;
constexpr double kFeetPerSecondPerKnot = 1852.0 / 0.3048 / 3600.0;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

AnalysisRunway EastRunway() {
    return {"TEST", "0091", 21.3, -157.9, 13.0, 90.0, 10000.0};
}

void PositionAt(const AnalysisRunway& runway, double alongFt, double rightFt, double& latitude,
                double& longitude) {
    const double h = Radians(runway.headingTrueDeg);
    // Turns along and right into north and east, with the heading clockwise from north: on 090,
    // right is south.
    const double north = alongFt * std::cos(h) - rightFt * std::sin(h);
    const double east = alongFt * std::sin(h) + rightFt * std::cos(h);
    latitude = runway.latitudeDeg + north / kFeetPerDegree;
    longitude =
        runway.longitudeDeg + east / (kFeetPerDegree * std::cos(Radians(runway.latitudeDeg)));
    // Wraps past the antimeridian, so 180.01 becomes -179.99.
    longitude = std::remainder(longitude, 360.0);
}

std::vector<AnalysisSample> Fly(const FlightShape& shape) {
    std::vector<AnalysisSample> samples;
    const double speedFps = shape.groundSpeedKt * kFeetPerSecondPerKnot;
    const auto frames = static_cast<int>(std::lround(shape.seconds / kFrameS));
    // Both ends are included: 12 s gives 721 samples.
    for (int i = 0; i <= frames; ++i) {
        const double t = i * kFrameS;
        AnalysisSample s;
        s.timeS = 1000.0 + t;
        PositionAt(shape.runway, shape.startAlongFt + speedFps * t, shape.rightFt, s.latitudeDeg,
                   s.longitudeDeg);
        const double height = std::max(shape.heightFt(t), 0.0);
        const double dt = 1e-4;
        // A central difference on the unclamped function, so the last airborne frame keeps its
        // full rate.
        const double rate =
            height > 0.0 ? (shape.heightFt(t + dt) - shape.heightFt(t - dt)) / (2 * dt) : 0.0;
        s.altitudeFt = shape.runway.elevationFt + height;
        s.heightAglFt = height;
        s.groundSpeedKt = shape.groundSpeedKt;
        s.trackTrueDeg = shape.runway.headingTrueDeg;
        s.headingTrueDeg = shape.runway.headingTrueDeg;
        s.verticalSpeedFpm = rate * 60.0;
        s.onGround = height > 0.0 ? 0.0 : 1.0;
        s.gForce = shape.gForce(t);
        s.airspeedKt = shape.groundSpeedKt;
        s.bankDeg = shape.bankDeg(t);
        s.hasLocalizer = 1.0;
        s.cdi = shape.cdi;
        s.hasGlideSlope = 1.0;
        s.gsi = shape.gsi;
        samples.push_back(s);
    }
    return samples;
}

// Returns the sample count if nothing touches, so check before indexing.
std::size_t FirstContact(const std::vector<AnalysisSample>& samples) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i].OnGround()) {
            return i;
        }
    }
    return samples.size();
}

} // namespace analysis::testing
