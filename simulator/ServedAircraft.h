// The one record of the user aircraft as the simulator serves it: every value in its canonical
// unit (feet, knots, degrees, feet per minute, bool, number). Pitch is positive nose down and
// bank positive with the left wing down, as the simulator's variables report them. The aircraft
// source writes it once a frame (a placement and the `state` command write it too); the server
// serves every client from it.
#pragma once

#include "simulator/UnitFactors.h"

namespace simulator {

struct NavRadio {
    bool hasLocalizer = false;
    double cdi = 0.0; // -127 .. +127
    bool hasGlideSlope = false;
    double gsi = 0.0; // -119 .. +119
};

struct ServedAircraft {
    double latitude = 0.0;          // degrees, north positive
    double longitude = 0.0;         // degrees, east positive
    double altitude = 0.0;          // feet above mean sea level
    double groundAltitude = 0.0;    // feet: the ground's elevation below the aircraft
    double pitch = 0.0;             // degrees, positive nose down
    double bank = 0.0;              // degrees
    double headingTrue = 0.0;       // degrees
    double magneticVariation = 0.0; // degrees, east positive: magnetic = true - variation
    double groundTrackTrue = 0.0;   // degrees
    double groundVelocity = 0.0;    // knots
    double airspeedIndicated = 0.0; // knots
    double airspeedTrue = 0.0;      // knots
    double verticalSpeed = 0.0;     // feet per minute, climbing positive
    double gForce = 1.0;            // the load factor, 1 in level flight and standing
    double clockSeconds = 0.0;      // the source's clock of this frame
    bool simOnGround = true;
    NavRadio nav[2];
};

// What the record derives instead of holding, as every client is served it: a placement or a
// frame that moves the aircraft keeps these consistent with one another.
inline double HeightAboveGround(const ServedAircraft& a) {
    return a.altitude - a.groundAltitude;
}
inline double MagneticHeading(const ServedAircraft& a) {
    return Wrap360(a.headingTrue - a.magneticVariation);
}
inline double MagneticTrack(const ServedAircraft& a) {
    return Wrap360(a.groundTrackTrue - a.magneticVariation);
}

} // namespace simulator
