// The records in which the simulator delivers the monitor's samples: 64-bit floats in the
// order they were added to their definition, starting at dwData of the data message.
#pragma once

struct FlightSample {           // DEF_FLIGHT, 72 bytes
    double groundVelocity;      // knots
    double altAboveGround;      // feet
    double pitch;               // degrees, nose-down positive
    double bank;                // degrees
    double headingMagnetic;     // degrees
    double simOnGround;         // any value but 0.0 is true
    double airspeedIndicated;   // knots
    double verticalSpeed;       // feet per minute, climb positive
    double groundTrackMagnetic; // degrees
};
static_assert(sizeof(FlightSample) == 72);

struct LocalizerSample { // DEF_LOCALIZER, 16 bytes
    double hasLocalizer; // any value but 0.0 is true
    double cdi;
};
static_assert(sizeof(LocalizerSample) == 16);
