#include "simulator/flight/GroundRoll.h"

#include "simulator/flight/Lag.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kLiftOffSpeedMps = 40.0;
constexpr double kGearDampingS = 0.1; // how fast the touchdown's push dies away

// The motion through the air while rolling, kept so that a lift-off continues from it.
void UpdateAirMotion(AircraftState& s, const world::Weather& weather) {
    GroundVelocity g = GroundVelocityOf(s, weather);
    GroundVelocity w = WindVelocity(weather);
    double east = g.eastMps - w.eastMps;
    double north = g.northMps - w.northMps;
    s.trueAirspeedMps = std::hypot(east, north);
    s.airTrackDeg =
        s.trueAirspeedMps > 0.5 ? Wrap360(Degrees(std::atan2(east, north))) : s.headingDeg;
    s.sideslipDeg = Wrap180(s.headingDeg - s.airTrackDeg);
    s.flightPathDeg = 0.0;
}

} // namespace

void StepOnGround(AircraftState& s, const Controls& c, const Environment& env, double dt) {
    s.headingDeg = Wrap360(s.headingDeg +
                           Clamp(Wrap180(c.groundHeadingDeg - s.headingDeg), -3.0 * dt, 3.0 * dt));
    s.bankDeg = Approach(s.bankDeg, 0.0, 0.15, 30.0, dt);
    s.pitchDeg = Approach(s.pitchDeg, Clamp(c.pitchDeg, 0.0, 12.0), 0.6, 3.0, dt);
    UpdateAirMotion(s, env.weather);

    double v = s.trueAirspeedMps;
    double q = 0.5 * AirDensityAt(s, env) * v * v;
    double cl = LiftCoefficient(s.pitchDeg, s.spoilers, s.flaps);
    double lift = q * Airframe::kWingAreaM2 * cl;
    double weight = Airframe::kMassKg * kGravity;
    double headwindShare = v > 0.5 ? std::cos(Radians(s.sideslipDeg)) : 0.0;
    double drag =
        q * Airframe::kWingAreaM2 * DragCoefficient(cl, 0.0, s.spoilers, s.flaps) * headwindShare;
    double normal = std::max(weight - lift, 0.0);
    s.gearShockG *= std::exp(-dt / kGearDampingS);
    s.loadFactor = (lift + normal) / weight + s.gearShockG;
    double friction = (Airframe::kRollingFriction + Airframe::kBrakeFriction * s.brakes) * normal;
    double thrust = s.thrust * Airframe::kMaxThrustN;

    double push = thrust - drag;
    if (s.groundSpeedMps <= 0.0 && std::fabs(push) <= friction) {
        s.groundSpeedMps = 0.0; // standing: the brakes and tyres hold it
    } else {
        double accel = (push - friction) / Airframe::kMassKg;
        s.groundSpeedMps = std::max(s.groundSpeedMps + accel * dt, 0.0);
    }
    GroundVelocity g = GroundVelocityOf(s, env.weather);
    s.position = world::MoveBy(s.position, g.eastMps * dt, g.northMps * dt);
    s.altitudeFt = env.groundElevationFt + Airframe::kGearHeightFt;
    s.verticalSpeedMps = 0.0;

    if (lift > weight && s.groundSpeedMps > kLiftOffSpeedMps) {
        UpdateAirMotion(s, env.weather);
        s.onGround = false;
    }
}

} // namespace simulator::flight
