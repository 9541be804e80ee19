/*
 * Moves the aircraft state on by one time step. Thrust, brakes and flaps first follow the controls
 * at limited rates, then either the air step or the ground step integrates the motion, as onGround
 * decides. The air step hands over to the wheels when the height falls to the gear height, and the
 * ground step clears onGround at lift-off. Other functions here derive ground velocity, track and
 * airspeed from the state, or build a state from a placement or a trimmed descent.
 */
#include "simulator/flight/FlightModel.h"

#include "simulator/flight/Atmosphere.h"
#include "simulator/flight/GroundRoll.h"
#include "simulator/flight/Lag.h"

#include <algorithm>
#include <cmath>

namespace simulator::flight {

namespace {

constexpr double kMinAirspeedMps = 20.0;
constexpr double kFlapTravelS = 10.0; // from up to full
// The gear takes up the sink rate over its stroke time: 600 ft/min gives 2.55 g.
constexpr double kGearStrokeS = 0.2;

// Thrust never settles below idle, even when the controls ask for 0. Its change is capped at 0.6 a
// second, which applies while the error is above 0.72 (1.2 s times 0.6); below that it closes in
// ever more slowly. Spoilers switch at once.
void FollowCommonControls(AircraftState& s, const Controls& c, double dt) {
    double thrust = Clamp(c.thrust, Airframe::kIdleThrust, 1.0);
    s.thrust = Approach(s.thrust, thrust, 1.2, 0.6, dt);
    s.brakes = Approach(s.brakes, Clamp(c.brakes, 0.0, 1.0), 0.3, 2.0, dt);
    s.spoilers = c.spoilers;
    s.flaps = Approach(s.flaps, Clamp(c.flaps, 0.0, 1.0), 0.01, 1.0 / kFlapTravelS, dt);
}

// The wheels meet the ground: the motion across the heading is taken up by the tyres.
void TouchGround(AircraftState& s, const Environment& env) {
    // Read while onGround is still false: once it is set, GroundVelocityOf would answer from
    // groundSpeedMps instead of the motion through the air.
    GroundVelocity v = GroundVelocityOf(s, env.weather);
    double h = Radians(s.headingDeg);
    s.groundSpeedMps = std::max(v.eastMps * std::sin(h) + v.northMps * std::cos(h), 0.0);
    s.altitudeFt = env.groundElevationFt + Airframe::kGearHeightFt;
    // Needs the sink rate, so it comes before the vertical speed is zeroed.
    s.gearShockG = std::max(-s.verticalSpeedMps, 0.0) / (kGravity * kGearStrokeS);
    s.loadFactor = 1.0 + s.gearShockG;
    s.verticalSpeedMps = 0.0;
    s.flightPathDeg = 0.0;
    s.pitchDeg = std::max(s.pitchDeg, 0.0);
    s.onGround = true;
}

void StepInAir(AircraftState& s, const Controls& c, const Environment& env, double dt) {
    s.pitchDeg = Approach(s.pitchDeg, Clamp(c.pitchDeg, -15.0, 20.0), 0.5, 4.0, dt);
    s.bankDeg = Approach(s.bankDeg, Clamp(c.bankDeg, -35.0, 35.0), 0.6, 8.0, dt);
    s.sideslipDeg = Approach(s.sideslipDeg, Clamp(c.sideslipDeg, -15.0, 15.0), 0.8, 4.0, dt);

    // The floor keeps the divisions by m * v below finite when the airspeed is close to zero.
    double v = std::max(s.trueAirspeedMps, kMinAirspeedMps);
    double q = 0.5 * AirDensityAt(s, env) * v * v;
    // Pitch less path: 3 degrees nose up on a 3-degree descent meets the air at 6 degrees.
    double alpha = s.pitchDeg - s.flightPathDeg;
    double cl = LiftCoefficient(alpha, s.spoilers, s.flaps);
    double lift = q * Airframe::kWingAreaM2 * cl;
    double drag =
        q * Airframe::kWingAreaM2 * DragCoefficient(cl, s.sideslipDeg, s.spoilers, s.flaps);
    double side = q * Airframe::kWingAreaM2 * Airframe::kSideForcePerDeg * s.sideslipDeg;
    double thrust = s.thrust * Airframe::kMaxThrustN;
    double m = Airframe::kMassKg;
    double gamma = Radians(s.flightPathDeg);
    double phi = Radians(s.bankDeg);
    double a = Radians(alpha);

    double vDot = (thrust * std::cos(a) - drag) / m - kGravity * std::sin(gamma);
    // Lift tilted by the bank holds up less weight and turns the track instead, so a banked
    // aircraft needs more lift to keep its path.
    double gammaDot =
        (lift * std::cos(phi) + thrust * std::sin(a) - m * kGravity * std::cos(gamma)) / (m * v);
    double trackDot = (lift * std::sin(phi) + side) / (m * v * std::cos(gamma));

    s.loadFactor = (lift + thrust * std::sin(a)) / (m * kGravity);
    s.trueAirspeedMps = std::max(s.trueAirspeedMps + vDot * dt, 0.0);
    // The limit of 60 degrees also keeps the cosine that divides trackDot at 0.5 or more in the
    // next step.
    s.flightPathDeg = Clamp(s.flightPathDeg + Degrees(gammaDot * dt), -60.0, 60.0);
    s.airTrackDeg = Wrap360(s.airTrackDeg + Degrees(trackDot * dt));
    s.headingDeg = Wrap360(s.airTrackDeg + s.sideslipDeg);

    // Uses the speed, path and track just updated, so position and altitude move with the new
    // velocity.
    GroundVelocity g = GroundVelocityOf(s, env.weather);
    s.position = world::MoveBy(s.position, g.eastMps * dt, g.northMps * dt);
    s.verticalSpeedMps = s.trueAirspeedMps * std::sin(Radians(s.flightPathDeg));
    s.altitudeFt += s.verticalSpeedMps * dt / kMetresPerFoot;
    if (HeightAboveGroundFt(s, env) <= Airframe::kGearHeightFt) {
        TouchGround(s, env);
    }
}

} // namespace

// The common controls go first so that the step already uses the new thrust, brakes and flaps. A
// touchdown or lift-off within a step changes the branch taken from the next step on.
void StepFlight(AircraftState& s, const Controls& c, const Environment& env, double dt) {
    FollowCommonControls(s, c, dt);
    if (s.onGround) {
        StepOnGround(s, c, env, dt);
    } else {
        StepInAir(s, c, env, dt);
    }
}

GroundVelocity WindVelocity(const world::Weather& weather) {
    // Weather gives where the wind comes from, hence the half turn: 10 kt from 270 blows toward
    // 90, about 5.1 m/s east and none north.
    double toward = Radians(weather.windFromDeg + 180.0);
    double speed = weather.windSpeedKt * kMpsPerKnot;
    return {speed * std::sin(toward), speed * std::cos(toward)};
}

GroundVelocity GroundVelocityOf(const AircraftState& s, const world::Weather& weather) {
    // On the wheels the wind does not carry the aircraft; it moves along its heading alone.
    if (s.onGround) {
        double h = Radians(s.headingDeg);
        return {s.groundSpeedMps * std::sin(h), s.groundSpeedMps * std::cos(h)};
    }
    double horizontal = s.trueAirspeedMps * std::cos(Radians(s.flightPathDeg));
    double t = Radians(s.airTrackDeg);
    GroundVelocity wind = WindVelocity(weather);
    return {horizontal * std::sin(t) + wind.eastMps, horizontal * std::cos(t) + wind.northMps};
}

double GroundTrackDeg(const AircraftState& s, const world::Weather& weather) {
    GroundVelocity v = GroundVelocityOf(s, weather);
    if (std::hypot(v.eastMps, v.northMps) < 0.5) {
        return s.headingDeg; // standing still: the track is where the nose points
    }
    // East comes first in atan2 so that the angle runs clockwise from north: 1 east and 0 north
    // gives 90.
    return Wrap360(Degrees(std::atan2(v.eastMps, v.northMps)));
}

double GroundSpeedMps(const AircraftState& s, const world::Weather& weather) {
    GroundVelocity v = GroundVelocityOf(s, weather);
    return std::hypot(v.eastMps, v.northMps);
}

double HeightAboveGroundFt(const AircraftState& s, const Environment& env) {
    return s.altitudeFt - env.groundElevationFt;
}

double AirDensityAt(const AircraftState& s, const Environment& env) {
    return AirDensity(env.weather, env.groundElevationFt, s.altitudeFt);
}

double IndicatedAirspeedMps(const AircraftState& s, const Environment& env) {
    return IndicatedFromTrue(s.trueAirspeedMps, AirDensityAt(s, env));
}

// The altitude has to be set before the density is asked for, and the airspeed before the drag.
// Thrust balances the drag at 1 g, while the pitch is taken as given, not trimmed to match.
AircraftState PlacedAircraft(const Placement& p, const Environment& env) {
    AircraftState s;
    s.position = p.position;
    s.altitudeFt = p.altitudeFt;
    s.headingDeg = Wrap360(p.headingDeg);
    s.airTrackDeg = s.headingDeg;
    s.pitchDeg = p.pitchDeg;
    s.bankDeg = p.bankDeg;
    s.trueAirspeedMps =
        TrueFromIndicated(p.indicatedAirspeedKt * kMpsPerKnot, AirDensityAt(s, env));
    double q = 0.5 * AirDensityAt(s, env) * s.trueAirspeedMps * s.trueAirspeedMps;
    double cl = LiftCoefficient(AlphaForLoad(1.0, q), false);
    double drag = q * Airframe::kWingAreaM2 * DragCoefficient(cl, 0.0, false);
    s.thrust = Clamp(drag / Airframe::kMaxThrustN, Airframe::kIdleThrust, 1.0);
    if (p.onGround || HeightAboveGroundFt(s, env) <= Airframe::kGearHeightFt) {
        s.groundSpeedMps = s.trueAirspeedMps;
        TouchGround(s, env);
        // An aircraft asked to stand has no ground speed; one merely placed too low keeps the
        // speed TouchGround gave it.
        s.groundSpeedMps = p.onGround ? 0.0 : s.groundSpeedMps;
        s.bankDeg = 0.0;
    }
    return s;
}

// Reckons with wings level, no sideslip and spoilers in; the airspeed and flaps have to be set
// beforehand.
void TrimOnPath(AircraftState& s, const Environment& env, double pathDeg) {
    if (s.onGround) {
        return;
    }
    const double gamma = Radians(-pathDeg);
    const double weight = Airframe::kMassKg * kGravity;
    const double q = 0.5 * AirDensityAt(s, env) * s.trueAirspeedMps * s.trueAirspeedMps;
    // The floor avoids a division by zero at no airspeed.
    const double areaQ = std::max(q, 1.0) * Airframe::kWingAreaM2;
    // Lift and thrust share the weight across the path: a few rounds settle the two.
    double thrustN = 0.0;
    double alpha = 0.0;
    // Each round takes the lift that thrust leaves to the wing, finds the angle of attack by
    // inverting the straight lift line, then the thrust that meets the drag. On a descent gamma is
    // negative, so weight supplies part of that thrust.
    for (int round = 0; round < 8; ++round) {
        double lift = weight * std::cos(gamma) - thrustN * std::sin(Radians(alpha));
        double cl = lift / areaQ;
        alpha = (cl - LiftCoefficient(0.0, false, s.flaps)) / Airframe::kLiftPerDeg;
        double drag = areaQ * DragCoefficient(cl, 0.0, false, s.flaps);
        thrustN = (drag + weight * std::sin(gamma)) / std::cos(Radians(alpha));
    }
    s.flightPathDeg = -pathDeg;
    s.pitchDeg = alpha - pathDeg;
    s.thrust = Clamp(thrustN / Airframe::kMaxThrustN, Airframe::kIdleThrust, 1.0);
    // At 70 m/s on a 3-degree path this is about -3.7 m/s.
    s.verticalSpeedMps = s.trueAirspeedMps * std::sin(gamma);
}

} // namespace simulator::flight
