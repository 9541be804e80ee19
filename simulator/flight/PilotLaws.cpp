#include "simulator/flight/PilotLaws.h"

#include "simulator/UnitFactors.h"
#include "simulator/flight/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kPitchPerVsError = 2.5; // degrees per m/s
constexpr double kSpeedGain = 0.25;      // per second

} // namespace

double PitchForVerticalSpeed(const AircraftState& s, const Environment& env, double vsMps,
                             double vsRateMps2) {
    double v = std::max(s.trueAirspeedMps, 30.0);
    double gamma = std::asin(Clamp(vsMps / v, -0.5, 0.5));
    double q = 0.5 * AirDensityAt(s, env) * v * v;
    double load = (std::cos(gamma) + vsRateMps2 / kGravity) / std::cos(Radians(s.bankDeg));
    double alpha = AlphaForLoad(load, q);
    return Degrees(gamma) + alpha + kPitchPerVsError * (vsMps - s.verticalSpeedMps);
}

double ThrustForSpeed(const AircraftState& s, const Environment& env, double indicatedMps) {
    double density = AirDensityAt(s, env);
    double v = std::max(s.trueAirspeedMps, 30.0);
    double target = TrueFromIndicated(indicatedMps, density);
    double q = 0.5 * density * v * v;
    double cl = LiftCoefficient(s.pitchDeg - s.flightPathDeg, s.spoilers, s.flaps);
    double drag =
        q * Airframe::kWingAreaM2 * DragCoefficient(cl, s.sideslipDeg, s.spoilers, s.flaps);
    double climb = Airframe::kMassKg * kGravity * std::sin(Radians(s.flightPathDeg));
    double accelerate = Airframe::kMassKg * kSpeedGain * (target - v);
    return Clamp((drag + climb + accelerate) / Airframe::kMaxThrustN, 0.0, 1.0);
}

} // namespace simulator::flight
