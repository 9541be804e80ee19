// The simulation variables as the simulator serves them, in its conventions: feet, knots,
// degrees, feet per minute; pitch positive nose down, bank positive left wing down; headings
// and tracks magnetic.
#pragma once

namespace simulator::flight {

struct SimVariables {
    double groundVelocityKt = 0.0;       // GROUND VELOCITY
    double altAboveGroundFt = 0.0;       // PLANE ALT ABOVE GROUND, of the reference point
    double pitchDeg = 0.0;               // PLANE PITCH DEGREES, nose down positive
    double bankDeg = 0.0;                // PLANE BANK DEGREES, left wing down positive
    double headingMagneticDeg = 0.0;     // PLANE HEADING DEGREES MAGNETIC
    double simOnGround = 0.0;            // SIM ON GROUND
    double airspeedIndicatedKt = 0.0;    // AIRSPEED INDICATED
    double verticalSpeedFpm = 0.0;       // VERTICAL SPEED, climb positive
    double groundTrackMagneticDeg = 0.0; // GPS GROUND MAGNETIC TRACK
    double latitudeDeg = 0.0;            // PLANE LATITUDE
    double longitudeDeg = 0.0;           // PLANE LONGITUDE
    double altitudeFt = 0.0;             // PLANE ALTITUDE
    double headingTrueDeg = 0.0;         // PLANE HEADING DEGREES TRUE
    double groundTrackTrueDeg = 0.0;
    double variationDeg = 0.0;    // magnetic to true, east positive
    double airspeedTrueKt = 0.0;  // AIRSPEED TRUE
    double navHasLocalizer = 0.0; // NAV HAS LOCALIZER:1
    double navCdi = 0.0;          // NAV CDI:1
};

} // namespace simulator::flight
