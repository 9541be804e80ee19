// The point-mass flight model: stepped once per frame, it moves the aircraft through the air
// (or along the ground) under lift, drag, thrust, weight and the wind.
#pragma once

#include "simulator/flight/Airframe.h"
#include "simulator/world/Geo.h"
#include "simulator/world/MetarWeather.h"

namespace simulator::flight {

// Angles in degrees (true directions; pitch nose up and bank right wing down positive), speeds
// in metres per second, altitude in feet above sea level of the reference point.
struct AircraftState {
    world::GeoPosition position;
    double altitudeFt = 0.0;
    double headingDeg = 0.0; // where the nose points
    double pitchDeg = 0.0;
    double bankDeg = 0.0;
    double sideslipDeg = 0.0;   // nose right of the motion through the air
    double airTrackDeg = 0.0;   // direction of the motion through the air
    double flightPathDeg = 0.0; // climb angle through the air
    double trueAirspeedMps = 0.0;
    double groundSpeedMps = 0.0; // along the heading, while on the ground
    double verticalSpeedMps = 0.0;
    double thrust = Airframe::kIdleThrust; // of the maximum, as spooled
    bool onGround = false;
    bool spoilers = false;
    double brakes = 0.0;
    double flaps = 1.0;      // share of full flaps out, as they have travelled
    double loadFactor = 1.0; // lift (and the wheels' push) over weight: what G FORCE reads
    double gearShockG = 0.0; // the wheels' push beyond the weight, dying away after a touchdown
};

// What a pilot asks of the aircraft; the aircraft follows at the rates it can.
struct Controls {
    double pitchDeg = 0.0;
    double bankDeg = 0.0;
    double sideslipDeg = 0.0;      // rudder, in the air
    double groundHeadingDeg = 0.0; // nose-wheel steering, on the ground
    double thrust = 0.0;           // 0 (idle) to 1 (full)
    double brakes = 0.0;           // 0 to 1
    bool spoilers = false;
    double flaps = 1.0; // 0 (up) to 1 (full)
};

struct Environment {
    world::Weather weather;
    double groundElevationFt = 0.0;
};

struct GroundVelocity {
    double eastMps = 0.0;
    double northMps = 0.0;
};

void StepFlight(AircraftState& s, const Controls& c, const Environment& env, double dt);

GroundVelocity GroundVelocityOf(const AircraftState& s, const world::Weather& weather);
double GroundTrackDeg(const AircraftState& s, const world::Weather& weather);
double GroundSpeedMps(const AircraftState& s, const world::Weather& weather);
double HeightAboveGroundFt(const AircraftState& s, const Environment& env);
double AirDensityAt(const AircraftState& s, const Environment& env);
double IndicatedAirspeedMps(const AircraftState& s, const Environment& env);

// Where the wind carries the air, metres per second east and north.
GroundVelocity WindVelocity(const world::Weather& weather);

// A placement: the aircraft appears there in level flight at the indicated airspeed with the
// thrust that holds it, or standing on the ground when asked to or when placed below it.
struct Placement {
    world::GeoPosition position;
    double altitudeFt = 0.0;
    double pitchDeg = 0.0;
    double bankDeg = 0.0;
    double headingDeg = 0.0;
    bool onGround = false;
    double indicatedAirspeedKt = 0.0;
};

AircraftState PlacedAircraft(const Placement& p, const Environment& env);

// The glide path of an approach, degrees below the horizon.
constexpr double kApproachPathDeg = 3.0;

// `s`, airborne, set on a straight descent of `pathDeg` at its airspeed, trimmed: the pitch and
// thrust at which lift, drag, thrust and weight balance there, so that the pitch and thrust held
// keep the speed and the descent. Thrust within idle and full; on the ground it is left.
void TrimOnPath(AircraftState& s, const Environment& env, double pathDeg);

} // namespace simulator::flight
