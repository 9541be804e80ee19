#include "tests/simulator/flightgear/LightSingle.h"

#include "simulator/world/Geo.h"

#include <algorithm>
#include <cmath>

namespace fgtest {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
constexpr double kFtPerM = 3.28084;
constexpr double kFpsPerKt = 1.68781;
constexpr double kG = 32.174;
constexpr double kWeightLb = 2300.0;
constexpr double kMassSlug = kWeightLb / kG;
constexpr double kWingFt2 = 174.0;
constexpr double kSpanFt = 36.0;
constexpr double kRho = 0.002377;
constexpr double kGlidePathDeg = 3.0;
constexpr double kAimPastThresholdM = 300.0;
// The centre of gravity stands this high on level wheels; the main wheels are a foot behind
// it, the nose wheel five feet ahead, the wing three feet above it.
constexpr double kWheelsFt = 4.1;
constexpr double kMainBehindFt = 1.0;
constexpr double kNoseAheadFt = 5.0;
constexpr double kWingAboveFt = 3.0;
// The elevator's pitch at 62 kt: full travel trims the wing 12 degrees further, the stability
// brings it back to 4 degrees, the damping slows the rate.
constexpr double kRefDynamicPressure = 0.5 * kRho * (62.0 * kFpsPerKt) * (62.0 * kFpsPerKt);
constexpr double kElevatorDegS2 = 72.0;
constexpr double kStabilityPerS2 = 6.0;
constexpr double kTrimAlphaDeg = 4.0;
constexpr double kDampingPerS = 3.0;
constexpr double kNoseWeightDegS2 = 10.0;

// The wing with its flaps down, stalling past 15 degrees.
double LiftCoefficient(double alphaDeg) {
    const double lift = 0.86 + 0.09 * std::min(alphaDeg, 15.0);
    return alphaDeg > 15.0 ? lift - 0.1 * (alphaDeg - 15.0) : lift;
}

// Within a span of the ground the wing lifts a little more and drags less.
double GroundEffect(double heightFt) {
    const double wingFt = std::max(heightFt - kWheelsFt + kWingAboveFt, 0.0);
    return wingFt < kSpanFt ? (1.0 - wingFt / kSpanFt) * (1.0 - wingFt / kSpanFt) : 0.0;
}

bool Touching(double wheelFt) {
    return wheelFt <= 0.01;
}

} // namespace

LightSingle LightSingle::OnApproach(double alongM, double speedKt) {
    LightSingle a;
    a.alongM = alongM;
    a.speedFps = speedKt * kFpsPerKt;
    a.pathDeg = -kGlidePathDeg;
    a.heightFt = (kAimPastThresholdM - alongM) * std::tan(kGlidePathDeg / kDegPerRad) * kFtPerM;
    const double lift = kWeightLb / (0.5 * kRho * a.speedFps * a.speedFps * kWingFt2);
    a.pitchDeg = (lift - 0.86) / 0.09 - kGlidePathDeg;
    return a;
}

double LightSingle::MainWheelFt() const {
    return heightFt - kWheelsFt - kMainBehindFt * std::sin(pitchDeg / kDegPerRad);
}

double LightSingle::NoseWheelFt() const {
    return heightFt - kWheelsFt + kNoseAheadFt * std::sin(pitchDeg / kDegPerRad);
}

double LightSingle::VerticalSpeedFps() const {
    return speedFps * std::sin(pathDeg / kDegPerRad);
}

void LightSingle::Step(const simulator::flightgear::PilotControls& c, double dt) {
    const double q = 0.5 * kRho * speedFps * speedFps;
    const double alphaDeg = pitchDeg - pathDeg;
    const double ground = GroundEffect(heightFt);
    const double lift = LiftCoefficient(alphaDeg) * (1.0 + 0.08 * ground);
    const double drag = 0.045 + 0.055 * lift * lift * (1.0 - 0.5 * ground);
    const double thrust = c.throttle * 600.0 * (1.0 - speedFps / 300.0) - 15.0;
    const double alpha = alphaDeg / kDegPerRad, path = pathDeg / kDegPerRad;
    const bool mainsDown = Touching(MainWheelFt());
    const bool rolling = mainsDown || Touching(NoseWheelFt());
    const double friction = rolling ? (0.02 + 0.3 * c.brakes) * kG : 0.0;
    speedFps +=
        ((thrust * std::cos(alpha) - q * kWingFt2 * drag - kWeightLb * std::sin(path)) / kMassSlug -
         friction) *
        dt;
    speedFps = std::max(speedFps, 0.0);
    const double upLb = q * kWingFt2 * lift + thrust * std::sin(alpha) - kWeightLb * std::cos(path);
    pathDeg += upLb / (kMassSlug * std::max(speedFps, 10.0)) * kDegPerRad * dt;
    const double qs = q / kRefDynamicPressure;
    // On its main wheels the weight ahead of them brings the nose down.
    const double weightDegS2 = mainsDown && pitchDeg > 0.0 ? kNoseWeightDegS2 : 0.0;
    pitchRateDegS +=
        (qs * (-kElevatorDegS2 * c.elevator - kStabilityPerS2 * (alphaDeg - kTrimAlphaDeg)) -
         kDampingPerS * std::sqrt(qs) * pitchRateDegS - weightDegS2) *
        dt;
    pitchDeg += pitchRateDegS * dt;
    heightFt += VerticalSpeedFps() * dt;
    alongM += speedFps * std::cos(path) * dt / kFtPerM;
    timeS += dt;
    // The wheels stop the fall: the nose wheel holds the nose up off the runway, the mains the
    // whole aircraft.
    if (NoseWheelFt() < 0.0 && MainWheelFt() <= 0.0) {
        pitchDeg = std::max(pitchDeg, 0.0);
        pitchRateDegS = std::max(pitchRateDegS, 0.0);
    }
    // The mains stay down, turning about their axle, until the wing lifts the whole weight.
    if (mainsDown && upLb < 0.0) {
        heightFt += -MainWheelFt();
        pathDeg = std::max(pathDeg, 0.0);
    }
    const double below = std::max(-MainWheelFt(), -NoseWheelFt());
    if (below > 0.0) {
        heightFt += below;
        if (pathDeg < 0.0) {
            speedFps *= std::cos(path);
            pathDeg = 0.0;
        }
    }
}

simulator::flightgear::StreamSample
LightSingle::Sample(const simulator::world::Threshold& runway) const {
    simulator::flightgear::StreamSample s;
    const double c = runway.trueHeadingDeg / kDegPerRad;
    const auto at =
        simulator::world::MoveBy(runway.position, alongM * std::sin(c), alongM * std::cos(c));
    const double path = pathDeg / kDegPerRad;
    s.simTimeSec = timeS;
    s.latitudeDeg = at.latitudeDeg;
    s.longitudeDeg = at.longitudeDeg;
    s.altitudeFt = runway.elevation + heightFt;
    s.altitudeAglFt = heightFt;
    s.pitchDeg = pitchDeg;
    s.headingTrueDeg = runway.trueHeadingDeg;
    s.headingMagneticDeg = runway.trueHeadingDeg - 9.5;
    s.trackMagneticDeg = s.headingMagneticDeg;
    s.groundspeedKt = speedFps * std::cos(path) / kFpsPerKt;
    s.calibratedAirspeedKt = speedFps / kFpsPerKt;
    s.trueAirspeedKt = s.calibratedAirspeedKt;
    s.verticalSpeedFps = VerticalSpeedFps();
    s.wow[0] = Touching(NoseWheelFt());
    s.wow[1] = s.wow[2] = Touching(MainWheelFt());
    return s;
}

} // namespace fgtest
