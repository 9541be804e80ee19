#include "simulator/flightgear/Mapping.h"

#include <algorithm>
#include <cmath>

namespace simulator::flightgear {

namespace {

constexpr double kCdiFullScale = 127.0;
constexpr double kGsiFullScale = 119.0;
constexpr double kSecondsPerMinute = 60.0;

NavRadio MapNav(const NavSample& n) {
    NavRadio r;
    r.hasLocalizer = n.localizer && n.inRange;
    r.cdi = std::clamp(n.needleNorm * kCdiFullScale, -kCdiFullScale, kCdiFullScale);
    r.hasGlideSlope = n.hasGlideSlope && n.glideSlopeInRange;
    r.gsi = std::clamp(n.glideSlopeNorm * kGsiFullScale, -kGsiFullScale, kGsiFullScale);
    return r;
}

} // namespace

void MapSample(const StreamSample& s, ServedAircraft& a) {
    a.latitude = s.latitudeDeg;
    a.longitude = s.longitudeDeg;
    a.altitude = s.altitudeFt;
    a.groundAltitude = s.altitudeFt - s.altitudeAglFt;
    a.pitch = -s.pitchDeg;
    a.bank = -s.rollDeg;
    // The record keeps true directions and the variation; FlightGear's own magnetic heading
    // gives the variation, so the magnetic heading and track served are FlightGear's.
    a.headingTrue = Wrap360(s.headingTrueDeg);
    a.magneticVariation = Wrap180(s.headingTrueDeg - s.headingMagneticDeg);
    a.groundTrackTrue = Wrap360(s.trackMagneticDeg + a.magneticVariation);
    a.groundVelocity = s.groundspeedKt;
    a.airspeedIndicated = s.calibratedAirspeedKt;
    a.airspeedTrue = s.trueAirspeedKt;
    a.verticalSpeed = s.verticalSpeedFps * kSecondsPerMinute;
    a.gForce = s.loadFactor;
    a.clockSeconds = s.simTimeSec;
    a.simOnGround = s.wow[0] || s.wow[1] || s.wow[2];
    a.nav[0] = MapNav(s.nav[0]);
    a.nav[1] = MapNav(s.nav[1]);
}

} // namespace simulator::flightgear
