// One line of FlightGear's generic output as the gateway reads it: one rendered frame, in
// FlightGear's own terms (its signs, its units). The mapping turns it into the served record.
#pragma once

#include <cstdint>

namespace simulator::flightgear {

struct NavSample {
    bool localizer = false;     // tuned to a localizer
    bool inRange = false;       // receiving it
    double needleNorm = 0.0;    // -1 .. +1, positive when the course lies to the right
    bool hasGlideSlope = false; // the tuned station has one
    bool glideSlopeInRange = false;
    double glideSlopeNorm = 0.0; // -1 .. +1, positive when the glide path lies above
};

struct StreamSample {
    double simTimeSec = 0.0; // the flight model's clock of this sample
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    double altitudeFt = 0.0;
    double altitudeAglFt = 0.0;
    double pitchDeg = 0.0; // nose up positive
    double rollDeg = 0.0;  // right wing down positive
    double headingTrueDeg = 0.0;
    double headingMagneticDeg = 0.0;
    double trackMagneticDeg = 0.0;
    double groundspeedKt = 0.0;
    double calibratedAirspeedKt = 0.0;
    double trueAirspeedKt = 0.0;
    double verticalSpeedFps = 0.0;
    double loadFactor = 1.0;             // JSBSim's normal load factor, 1 in level flight
    bool wow[3] = {false, false, false}; // weight on each wheel
    NavSample nav[2];
    double densitySlugFt3 = 0.0;
    std::int64_t hotKeyCount = 0;      // our counter, raised by the key binding
    bool frozen = false;               // fgfs's pause (/sim/freeze/master): its flight model stops
    double throttle = 0.0;             // the first engine's lever, 0 idle .. 1 full
    double flaps = 0.0;                // the flaps as they have travelled, 0 up .. 1 full
    std::int64_t handControlCount = 0; // our counter of a person's moves of a control
};

} // namespace simulator::flightgear
