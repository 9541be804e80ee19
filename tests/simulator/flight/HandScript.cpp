#include "tests/simulator/flight/HandScript.h"

#include "simulator/UnitFactors.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight::testing {

namespace {

constexpr double kApproachKt = 140.0;
constexpr double kFlareWheelsFt = 30.0;
constexpr double kFlareTauS = 3.0;
constexpr double kTouchdownSinkFpm = 120.0;
constexpr double kPitchPerFpm = 0.0125; // the attitude change a vertical speed error asks for
constexpr double kTanPath = 0.052408;   // tan(3 degrees)

// The pitch that gives `vsFpm`: the climb angle it means plus the angle of attack the wings
// fly at now, corrected by the error.
double PitchFor(const ServedAircraft& v, double vsFpm) {
    double speedFpm = std::max(v.airspeedTrue, 60.0) * kMpsPerKnot / kMpsPerFpm;
    double pathDeg = Degrees(std::asin(Clamp(v.verticalSpeed / speedFpm, -0.5, 0.5)));
    double alphaDeg = -v.pitch - pathDeg;
    double targetPathDeg = Degrees(std::asin(Clamp(vsFpm / speedFpm, -0.5, 0.5)));
    return targetPathDeg + alphaDeg + kPitchPerFpm * (vsFpm - v.verticalSpeed);
}

} // namespace

HandControls HandScript::Next(const ServedAircraft& v) {
    HandControls h;
    landed_ = landed_ || v.simOnGround;
    if (landed_) {
        h.elevator = 0.0;
        h.throttle = 0.0;
        h.brakes = 1.0;
        return h;
    }
    double wheelsFt = HeightAboveGround(v) - Airframe::kGearHeightFt;
    flaring_ = flaring_ || wheelsFt <= kFlareWheelsFt;
    double vsFpm;
    if (flaring_) {
        vsFpm = -(std::max(wheelsFt, 0.0) / kFlareTauS * 60.0 + kTouchdownSinkFpm);
        h.throttle = 0.0;
    } else {
        vsFpm = -v.groundVelocity * kMpsPerKnot / kMpsPerFpm * kTanPath;
        h.throttle = Clamp(0.16 + 0.03 * (kApproachKt - v.airspeedIndicated), 0.0, 1.0);
    }
    h.elevator = Clamp(PitchFor(v, vsFpm) / kPitchPerElevatorDeg, -1.0, 1.0);
    h.aileron = 0.0; // wings level: in calm air the track stays on the centre line
    return h;
}

} // namespace simulator::flight::testing
